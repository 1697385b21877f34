#pragma once
// A tween set up in the scene under an id: played when it is enabled (if configured so), stopped
// when it is disabled, and restarted by id by game code through Tweener::restart.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweener.h"

namespace fo {

class TweenAnimation : public Component {
    FO_COMPONENT(TweenAnimation, Component)
public:
    enum class Type {
        move,
        moveBy,
        rotate,
        rotateBy,
        scale,
        scaleBy,
        color,
        fade,
        punchPosition,
        punchRotation,
        punchScale,
        shakePosition,
        shakeRotation,
        shakeScale
    };

    std::string id;
    Type type = Type::scale;
    Vec3 amount{1, 1, 1};     // the target of move, rotate and scale; the amount of the others
    Color color{1, 1, 1, 1};  // color
    float alpha = 1;          // fade
    float time = 1;
    float delay = 0;
    EaseType easeType = EaseType::linear;
    LoopType loopType = LoopType::none;
    bool isLocal = true;
    bool ignoreTimeScale = false;
    bool playOnEnable = true;
    std::string oncomplete;  // an operation of the object's components, called at the end of each pass

    // Starts the tween from where the object stands (a running one is replaced).
    void play();
    // Ends it where it stands.
    void stop();
    // Puts the object back as it was when this tween first played, and plays it again.
    void restart();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;

private:
    // State that belongs to this component alone and is not copied with it.
    template <class T>
    struct Own {
        T v{};
        Own() = default;
        Own(const Own&) {}
        Own& operator=(const Own&) { return *this; }
    };
    struct Start {
        bool saved = false;
        Vec3 position, scale;
        Quat rotation;
        std::vector<std::pair<Ref<Component>, Color>> colors;
    };
    void save();
    void restore();
    Own<TweenId> running_;
    Own<Start> start_;
};

}  // namespace fo

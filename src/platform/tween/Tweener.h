#pragma once
// The tweening facility: moves, rotates, scales, tints, fades, punches and shakes objects and runs
// value tweens, each from a table of named arguments, advanced in the frame's tween step.
//
// Arguments (keys in any case; missing ones take the default in brackets):
//   "position" / "rotation" / "scale" (vector), "x" "y" "z" (single axes; others keep their value),
//   "amount" (vector: by, punch and shake), "color" or "r" "g" "b" "a", "alpha" (fade),
//   "from" "to" (value tweens), "time" [1], "delay" [0], "easetype" [linear],
//   "looptype" [none], "islocal" [false: world], "ignoretimescale" [false], "includechildren" [true],
//   "oncomplete" (an operation name, or a callable), "oncompletetarget" [the tweened object],
//   "oncompleteparams", "onupdate" (an operation name taking a float, or a callable taking a float:
//   the value of a value tween, the progress 0..1 of the others), "onupdatetarget".
//
// An operation name is delivered to every component of the target object whose name table has it
// (or to the one component given as target). A looping tween calls "oncomplete" at the end of
// every pass. Tweens start counting on the frame after their request, capture their start values
// when their delay has passed, and then replace any running tween of the same kind of motion
// (position, rotation, scale, colour) on the same object. A tween ends quietly, without callbacks,
// when its object is destroyed or stops being live.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Value.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenArgs.h"

namespace fo {

using TweenId = uint64_t;  // 0: no tween

class Tweener : public EngineSystem {
public:
    static Tweener& get();
    // Lets the engine's frame drive the tweens. Call once at start-up; calling again is harmless.
    static void install(Engine& engine);

    // Each request returns the new tween's id, or 0 when it was refused (with a log line).
    static TweenId moveTo(TweenTarget target, const TweenArgs& args);
    static TweenId moveBy(TweenTarget target, const TweenArgs& args);
    static TweenId rotateTo(TweenTarget target, const TweenArgs& args);  // Euler degrees, shorter way
    static TweenId rotateBy(TweenTarget target, const TweenArgs& args);  // degrees
    static TweenId scaleTo(TweenTarget target, const TweenArgs& args);
    static TweenId scaleBy(TweenTarget target, const TweenArgs& args);  // factors
    static TweenId colorTo(TweenTarget target, const TweenArgs& args);  // images and texts
    static TweenId fadeTo(TweenTarget target, const TweenArgs& args);   // their alpha
    static TweenId punchPosition(TweenTarget target, const TweenArgs& args);
    static TweenId punchRotation(TweenTarget target, const TweenArgs& args);
    static TweenId punchScale(TweenTarget target, const TweenArgs& args);
    static TweenId shakePosition(TweenTarget target, const TweenArgs& args);
    static TweenId shakeRotation(TweenTarget target, const TweenArgs& args);
    static TweenId shakeScale(TweenTarget target, const TweenArgs& args);
    static TweenId valueTo(TweenTarget target, const TweenArgs& args);

    // Restarts the scene-configured tween animations with this id on the object (TweenAnimation);
    // none there: one log line.
    static bool restart(TweenTarget target, std::string_view id);

    // Ends tweens where they stand, without callbacks.
    static void stop(TweenTarget target);
    static void stop(TweenId id);
    static bool isTweening(TweenTarget target);
    static bool isRunning(TweenId id);
    size_t count() const;

    void advance(Engine& engine) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;

    enum class Kind {
        MoveTo,
        MoveBy,
        RotateTo,
        RotateBy,
        ScaleTo,
        ScaleBy,
        ColorTo,
        FadeTo,
        PunchPosition,
        PunchRotation,
        PunchScale,
        ShakePosition,
        ShakeRotation,
        ShakeScale,
        ValueTo
    };
    static TweenId request(Kind kind, TweenTarget target, const TweenArgs& args);

    struct Tween;

private:
    Tweener() = default;
    ~Tweener() override;
    void ensureDriven(Engine& e);
    void step(Engine& e, Tween& t, double dt);
    void begin(Tween& t);

    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId nextId_ = 1;
    const Engine* installedOn_ = nullptr;  // compared only, never followed
    uint64_t lastAdvanceFrame_ = UINT64_MAX;
};

}  // namespace fo

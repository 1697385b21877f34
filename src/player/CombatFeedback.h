#pragma once
// The fight read at a glance on the display: a kill's own mark and sound at the crosshair, an arc
// at the screen's edge toward whoever last hit the player, and a red vignette with a heartbeat
// while health is low.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace fo {

class AudioSource;
class FPSPlayer;
class Image;
class RectTransform;

class CombatFeedback : public Component {
    FO_COMPONENT(CombatFeedback, Component)
public:
    Ref<FPSPlayer> player;
    Ref<Image> killMark;         // over the crosshair after a kill by the player
    Ref<Image> damageArc;        // on an ellipse near the screen's edge, toward the last attacker
    Ref<SceneObject> vignette;   // the red edges of low health
    Ref<AudioSource> sounds;     // the kill sound plays on it
    Ref<AudioSource> heartbeat;  // loops while health is low
    AudioClip killSound{"kill confirm", 0.5f};
    float arcRadiusX = 500, arcRadiusY = 270;  // the arc's ellipse, in canvas units

    int kills = 0;  // kills by the player heard in this scene
    bool killMarkShown = false, arcShown = false, lowHealth = false;
    float arcAngle = 0;  // degrees from straight ahead to the last attacker, clockwise seen from above

    static constexpr float kKillMarkTime = 0.6f, kArcTime = 1.f;
    static constexpr float kLowHealth = 0.25f;  // of the health readout's full scale

    // Degrees from the view's forward to a point, clockwise seen from above (right is 90).
    static float bearing(const Vec3& eye, const Vec3& forward, const Vec3& point);

    void onStart() override;
    void onDestroy() override;
    void onUpdate() override;

private:
    int listener_ = -1;
    double killTime_ = -10;
};

}  // namespace fo

#pragma once
// The firing range: the first-person player on its own with targets, weapons, pickups, a pit and
// a small stand-in for the mission controller, for trying the player and for its scenarios.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace fo::content {

// What the range's mission controller does: remembers a failure, hides the weapon, answers the
// player's calls. The real mission controller takes its place in the gameplay scenes.
class RangeMission : public Component {
    FO_COMPONENT(RangeMission, Component)
public:
    Ref<SceneObject> HealthBtn, UiCanvas, Revive_Panel, Fpsweapon, InputPaneL, FpsCamera, GunsCanvas;
    AudioClip PickupHealth{"pickup-health", 0.5f};
    AudioClip Pickupbeep{"pickup-beep", 0.2f};
    bool isrevivepanel = false;
    bool failed = false;
    int healthSprites = 0, gunSprites = 0;

    void OnFailedAfter(float settime);
    void fpsweapon_disable();
    void PlayHealthSprite() { ++healthSprites; }
    void PlayGunSprite() { ++gunSprites; }
    void ShowGamePlayUI();
};

// Where things stand on the range (the player starts at the origin facing +z).
struct RangeLayout {
    static constexpr float kTargetDistance = 20;  // the targets' line, within auto-fire reach
    static constexpr float kMedkitZ = -3;         // a first-aid kit behind the start
    static constexpr float kPitZ = -9;            // the pit, further back
    static constexpr int kShotgunSlot = 3;        // the weapon on the rack to the right
};

void buildPlayerTestScene(Scene& s);

}  // namespace fo::content

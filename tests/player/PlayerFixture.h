#pragma once
// Test fixture: a first-person player with its interface objects, the kit parts it reads (held
// still so only the player acts), and a mission controller stand-in that records what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/VitalReadout.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponMount.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/store/SaveStore.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

namespace fo::test {

// What the player tells the mission controller, and the controller's revival watch.
class MissionStandIn : public Component {
    FO_COMPONENT(MissionStandIn, Component)
public:
    Ref<SceneObject> HealthBtn, UiCanvas, Revive_Panel, InputPaneL, FpsCamera, GunsCanvas;
    AudioClip PickupHealth{"pickup-health", 0.5f}, Pickupbeep{"pickup-beep", 0.2f};
    bool isrevivepanel = false;
    // With this off, a hit that leaves under 25 points does not freeze the clock or open the
    // panel.
    bool watchRevival = true;
    std::vector<std::string> calls;

    // The limit is strict: 24 points trigger it and 25 do not. Nothing here sets isrevivepanel, so
    // the freeze is applied again on each update while health stays low; whoever resumes play must
    // set that flag as well as timeScale.
    void onUpdate() override {
        FPSPlayer* p = FPSPlayer::instance.get();
        if (watchRevival && p && p->hitPoints < 25 && !isrevivepanel) {
            Engine::get().clock().timeScale = 0;
            if (UiCanvas) UiCanvas->setActive(false);
            if (Revive_Panel) Revive_Panel->setActive(true);
        }
    }
    // The time is cut to whole seconds, so 5.9 would be recorded as OnFailedAfter(5).
    void OnFailedAfter(float t) {
        calls.push_back("OnFailedAfter(" + std::to_string(static_cast<int>(t)) + ")");
    }
    void fpsweapon_disable() { calls.push_back("fpsweapon_disable"); }
    void PlayHealthSprite() { calls.push_back("PlayHealthSprite"); }
    void PlayGunSprite() { calls.push_back("PlayGunSprite"); }
    void ShowGamePlayUI() { calls.push_back("ShowGamePlayUI"); }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // dt is real time: with timeScale at 0 the frames still run, but waits in game time do not
    // advance.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    // Rounds to the nearest frame, since a bare cast would lose one when the division lands just
    // below a whole number; 2.1 s gives 126 frames.
    void seconds(double s, double dt = 1.0 / 60) { frames(static_cast<int>(s / dt + 0.5), dt); }
    float now() const { return static_cast<float>(engine.clock().time); }
    // The player scene: call, adjust fields, then start() to run the set-up.
    void build();
    void start() { frames(1); }
    // A weapon in the inventory, out now.
    WeaponState& arm(const std::string& name = "Rifle");
    SceneObject& ui(const std::string& name, bool readout);
    Color labelColor(SceneObject* o) const { return o->getComponent<Text>()->color; }
    int plays(const std::string& clip) const { return AudioLog::playsOf(clip); }

    Engine engine;
    TouchInput& touch = TouchInput::get();
    SaveStore store{":memory:"};
    SaveStore* previousStore = nullptr;

    // These belong to the scene, not the fixture. build() fills them, so a test that replaces the
    // scene must call build() again before using them.
    SceneObject* playerObj = nullptr;
    SceneObject* cameraObj = nullptr;
    SceneObject* weaponsObj = nullptr;
    FPSPlayer* player = nullptr;
    InputControl* input = nullptr;
    CharacterMotor* motor = nullptr;
    AimControl* aim = nullptr;
    WeaponInventory* inventory = nullptr;
    WeaponMount* mount = nullptr;
    ViewCameraRig* rig = nullptr;
    LookControl* look = nullptr;
    MissionStandIn* mission = nullptr;
    SceneObject *healthUi = nullptr, *hungerUi = nullptr, *thirstUi = nullptr, *bar = nullptr;
    SceneObject *painFade = nullptr, *levelFade = nullptr, *crosshair = nullptr, *hitmarker = nullptr;
    SceneObject *revival = nullptr, *healthBtn = nullptr, *uiCanvas = nullptr, *revivePanel = nullptr;
};

}  // namespace fo::test

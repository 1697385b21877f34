/*
 * Runs the hand-over from a mission's opening flight to play. onStart sets the flight's trigger
 * for missions 1 and 9, and onUpdate polls the animator until the flight passes that mission's
 * threshold. It then turns the first-person objects on through the GameManager, moves the
 * ObjectivesHandler on in the way the mission needs, and switches its own object off. Missions 2
 * and 9 leave the objective change to a delayed DelayLoad.
 */
#include "mission/AnimationCamera.h"

#include "mission/GameManager.h"
#include "mission/ObjectivesHandler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "state/LevelManegs.h"

namespace fo {

FO_DEFINE(AnimationCamera, FO_FIELD(AnimAnimator), FO_OP(DelayLoad))

namespace {

GameManager& controller() {
    return require(GameManager::instance, "the mission controller");
}

ObjectivesHandler& sequencer() {
    return require(ObjectivesHandler::instance, "the objective sequencer");
}

void nextObjective() {
    ObjectivesHandler& oh = sequencer();
    // CurrentObjective is read again after the clear, so the next index counts from whatever value
    // ClearObjective leaves there.
    oh.ClearObjective(oh.CurrentObjective);
    oh.InitObjective(oh.CurrentObjective + 1);
}

void blankStatement() {
    require(controller().MissionStatement, "MissionStatement").text = " ";
}

// The soldier's camera rig: in the frame of the hand-over the flight's own camera is still the main
// one, so the first-person camera is asked when the main camera has no rig.
void selectSlot(int slot) {
    ViewCameraRig* rig = ViewCameraRig::ofMainCamera();
    if (!rig)
        if (SceneObject* fps = controller().FpsCamera.get())
            rig = fps->getComponentInChildren<ViewCameraRig>(true);
    // A missing rig, weapon object or inventory ends in the log line with no slot selected, and
    // the hand-over still completes.
    auto* inv = rig && rig->weaponObj ? rig->weaponObj->getComponent<WeaponInventory>() : nullptr;
    if (!inv) {
        Log::line("AnimationCamera: no weapon inventory behind the main camera; slot " +
                  std::to_string(slot) + " not selected");
        return;
    }
    inv->selectWeapon(slot);
}

// How far through its flight the camera hands over, by mission; negative: it never does.
float threshold(int mission) {
    switch (mission) {
        case 0:
        case 2:
        case 9:
            return 1.0f;
        case 1:
            return 0.7f;
        default:
            return -1;
    }
}

}  // namespace

void AnimationCamera::onStart() {
    if (auto* own = getComponent<Animator>()) AnimAnimator = own;
    Animator& anim = require(AnimAnimator, "the camera's animator");
    switch (LevelManegs::Levelindex) {
        case 1:
            anim.setTrigger("Level02");
            break;
        case 9:
            anim.setTrigger("Level10");
            break;
        default:
            break;
    }
}

void AnimationCamera::onUpdate() {
    const int mission = LevelManegs::Levelindex;
    const float limit = threshold(mission);
    if (limit < 0) return;
    Animator& anim = require(AnimAnimator, "the camera's animator");
    // normalizedTime counts plays of the state, so 0.7 is seventy percent through and 1.0 a full
    // play. During a transition the check waits, as the time may still belong to the state being
    // left.
    if (anim.getCurrentAnimatorStateInfo(0).normalizedTime <= limit || anim.isInTransition(0)) return;
    controller().OnFpsObjects();
    switch (mission) {
        case 0:
            blankStatement();
            nextObjective();
            sequencer().mission_starter();
            break;
        case 1:
            blankStatement();
            nextObjective();
            selectSlot(2);
            break;
        case 2:
            sequencer().mission_starter();
            invoke("DelayLoad", 8);
            break;
        case 9:
            invoke("DelayLoad", 0);
            break;
        default:
            break;
    }
    // An inactive object gets no further onUpdate, which keeps this to a single hand-over. In
    // missions 2 and 9 DelayLoad is still pending here, so it has to run on an inactive object.
    object().setActive(false);
}

void AnimationCamera::DelayLoad() {
    nextObjective();
}

}  // namespace fo

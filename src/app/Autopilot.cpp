/*
 * Runs the bot's life cycle and its frame. Each late update follows the mission, then either holds
 * still behind a panel or finds the player's camera and look, refreshes the enemy list, chooses a
 * target and steers. What it wants pressed leaves through drive, which compares it with sent_, the
 * controls as last written. Early exits from the frame go through holdStill, because a control
 * stays as it was last written. Searches are spaced by realNow, so they don't hang on the game's
 * time scale.
 */
#include "app/Autopilot.h"

#include "app/AutopilotParts.h"
#include "mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/touch/TouchInput.h"
#include "player/FPSPlayer.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(Autopilot, FO_FIELD(engageRange), FO_FIELD(sprintRange), FO_FIELD(healBelow), FO_FIELD(aimGain),
          FO_FIELD(maxTurn), FO_FIELD(fireCone), FO_FIELD(ammoBelow), FO_FIELD(headshots),
          FO_FIELD(pressPanels), FO_FIELD(revive), FO_FIELD(onSuccess), FO_FIELD(onFailure), FO_FIELD(target),
          FO_FIELD(targetVisible), FO_FIELD(onTarget), FO_FIELD(stuck), FO_FIELD(fetching), FO_FIELD(errand),
          FO_FIELD(kills), FO_FIELD(kitsUsed), FO_FIELD(reloads), FO_FIELD(panelsPressed), FO_FIELD(uses),
          FO_FIELD(revivals), FO_FIELD(dogSends), FO_FIELD(grenades), FO_FIELD(shots), FO_FIELD(missionsWon),
          FO_FIELD(missionsLost), FO_FIELD(fewestRounds), FO_FIELD(human), FO_FIELD(reactionTime),
          FO_FIELD(turnRate), FO_FIELD(aimErrorBase), FO_FIELD(aimErrorPerMetre), FO_FIELD(hearingTime),
          FO_FIELD(memoryTime), FO_FIELD(targetKnown))

using namespace autopilot;

namespace {

// The damage receiver may sit on a child of the tagged enemy, so the object itself and then each
// parent is tested.
bool taggedEnemy(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (p->compareTag(tags::kEnemy)) return true;
    return false;
}

}  // namespace

Autopilot& Autopilot::start(Engine& engine) {
    // An instance waiting to be destroyed is not reused. One switched back on keeps its counts, as
    // onEnable resets only timers and search state.
    if (Autopilot* a = instance.get(); a && !a->object().pendingDestroy()) {
        a->setEnabled(true);
        return *a;
    }
    SceneObject& o = engine.createObject("Autopilot");
    engine.keepAcrossLoads(o);
    Autopilot& a = o.addComponent<Autopilot>();
    instance = &a;
    Log::line("bot: autopilot on");
    return a;
}

void Autopilot::stop(Engine& engine) {
    Autopilot* a = instance.get();
    if (!a) return;
    // A mission still under way (survival has no end) is logged as it stands, once anything was
    // done in it.
    const Record& r = a->record_;
    if (r.mission && !r.ended && (a->kills > r.kills || a->shots > r.shots)) a->logRecord("under way");
    // Switched off before it is destroyed, so that onDisable lets go of the controls and drops the
    // kill listener.
    a->setEnabled(false);
    engine.destroy(a->object());
    instance.reset();
    Log::line("bot: autopilot off");
}

void Autopilot::onEnable() {
    instance = this;
    enemies_.reserve(32);
    pickups_.reserve(16);
    current_ = -1;
    // Puts the first scan at once: it is due when realNow() reaches lastScan_ + kScanInterval,
    // which is now 0.
    lastScan_ = -kScanInterval;
    mission_.reset();
    nextMissionLook_ = 0;
    panelSince_ = -1;
    detourUntil_ = nextProgressCheck_ = 0;
    stuck = false;
    // A negative id means no listener is registered, so enabling twice doesn't count each kill
    // twice. The callback holds a Ref and tests it, since it may be called when the component is
    // gone.
    if (killListener_ < 0)
        killListener_ = DamageReceiver::addKillListener([self = Ref<Autopilot>(this)](DamageReceiver& r) {
            if (Autopilot* a = self.get(); a && a->enabled() && r.killedByPlayer && taggedEnemy(r.object()))
                ++a->kills;
        });
}

void Autopilot::onDisable() {
    holdStill();
    if (killListener_ >= 0) DamageReceiver::removeKillListener(killListener_);
    killListener_ = -1;
}

void Autopilot::onLateUpdate() {
    think();
}

// ---- the frame ---------------------------------------------------------------------------------

void Autopilot::think() {
    // Comes before the early returns, so the mission is also followed while a panel is up or the
    // player is down.
    watchMission();
    const Clock& clock = Engine::get().clock();
    // Every panel that waits for a press holds the game still: at 0, or at the result panels'
    // crawl. The controls are off behind a panel, so the autopilot plays no further there.
    if (clock.timeScale <= kHeldScale) {
        holdStill();
        if (pressPanels) pressPanelsUp();
        return;
    }
    // Play is running, so the next panel is timed, and warned about, afresh.
    panelSince_ = -1;
    warnedPanel_ = false;
    FPSPlayer* player = FPSPlayer::instance.get();
    // Health is fractional: 0.5 already counts as down here.
    if (!player || !player->isActiveAndEnabled() || player->hitPoints < 1 || player->restarting) {
        holdStill();
        return;
    }
    if (!findParts(*player)) {
        holdStill();
        return;
    }
    countRounds();
    const double now = realNow();
    // With no target, kQuickScan since the last scan is enough. Scanning comes before choosing
    // because current_ is an index into enemies_.
    if (now >= lastScan_ + kScanInterval || (current_ < 0 && now >= lastScan_ + kQuickScan)) rescan();
    const Vec3 eye = camera_->transform().position();
    chooseTarget(eye);
    heal(*player);
    sendDog();
    steer(*player, eye);
}

void Autopilot::countRounds() {
    const WeaponInventory* inv = inventory_.get();
    const WeaponState* w = inv ? inv->current() : nullptr;
    if (!w || w->isMelee() || w->unarmed) return;
    // One minimum serves all guns: 60 in reserve and 12 loaded give 72, 68 later lowers it, and a
    // refill to 90 leaves it at 68.
    const int rounds = w->ammo + w->bulletsLeft;
    if (fewestRounds < 0 || rounds < fewestRounds) fewestRounds = rounds;
}

// Keeps the parts found while the player is the same and both camera and look are live. After a
// failed search the same player is searched again a second later at the earliest; a new player is
// searched at once.
bool Autopilot::findParts(FPSPlayer& player) {
    auto live = [](const Component* c) { return c && c->object().isLive(); };
    if (partsOf_ == &player && live(camera_.get()) && live(look_.get())) return true;
    const double now = realNow();
    if (partsOf_ == &player && now < nextPartsLook_) return false;
    partsOf_ = &player;
    nextPartsLook_ = now + 1;
    camera_ = player.CameraRigComponent;
    if (!live(camera_.get()) || camera_->playerObj != &player.object()) {
        // Takes the first rig found as a stopgap, which a rig that follows this player replaces.
        camera_.reset();
        for (ViewCameraRig* rig : Engine::get().findObjectsOfType<ViewCameraRig>())
            if (rig->playerObj == &player.object() || !camera_) camera_ = rig;
    }
    ViewCameraRig* rig = camera_.get();
    look_ = player.LookComponent;
    if (!live(look_.get()) && rig) look_ = rig->object().getComponentInParent<LookControl>();
    inventory_ = player.PlayerWeaponsComponent;
    if (!inventory_ && rig && rig->weaponObj) inventory_ = rig->weaponObj->getComponent<WeaponInventory>();
    // The inventory doesn't count toward the result, so it can be null after true; countRounds
    // checks for that.
    return live(camera_.get()) && live(look_.get());
}

// ---- the mission's panels and references -------------------------------------------------------

SceneObject* Autopilot::missionObject() {
    // The object found is kept until it is destroyed. Between searches, kMissionLook apart, the
    // answer is null, so callers must cope with having no mission.
    if (SceneObject* o = mission_.get(); o && !o->pendingDestroy()) return o;
    const double now = realNow();
    if (now < nextMissionLook_) return nullptr;
    nextMissionLook_ = now + kMissionLook;
    mission_ = Engine::get().findWithTag(tags::kGameManger);
    return mission_.get();
}

SceneObject* Autopilot::missionRef(const char* field) {
    SceneObject* m = missionObject();
    if (!m) return nullptr;
    // The first component whose field gives an object wins.
    for (const auto& c : m->components())
        if (SceneObject* o = peer::readObject(c.get(), field)) return o;
    return nullptr;
}

// ---- the controls --------------------------------------------------------------------------------

namespace {
// The touch controls it drives, looked up by name once.
struct Touch {
    TouchInput::Handle fire = TouchInput::action("Fire");
    TouchInput::Handle sprint = TouchInput::action("Sprint");
    TouchInput::AxisHandle moveX = TouchInput::axis("Joystick Move X");
    TouchInput::AxisHandle moveY = TouchInput::axis("Joystick Move Y");
    TouchInput::AxisHandle lookX = TouchInput::axis("Mouse X");
    TouchInput::AxisHandle lookY = TouchInput::axis("Mouse Y");
};
const Touch& touch() {
    // Built on the first call, so the names are looked up then and not at program start.
    static const Touch t;
    return t;
}
}  // namespace

void Autopilot::drive(const Controls& c) {
    if (hands.drive) {
        hands.drive(c);
        // Recorded here too, because humanFire reads sent_.fire to let go of a semi-automatic's
        // trigger between shots.
        sent_ = c;
        return;
    }
    TouchInput& in = TouchInput::get();
    const Touch& t = touch();
    auto button = [&](TouchInput::Handle h, bool want, bool& sent) {
        // Fire wanted for three frames and then not makes one press and one release.
        if (want == sent) return;
        if (want)
            in.press(h);
        else
            in.release(h);
        sent = want;
    };
    auto axis = [&](TouchInput::AxisHandle h, float want, float& sent) {
        if (want == sent) return;
        in.setAxis(h, want);
        sent = want;
    };
    button(t.fire, c.fire, sent_.fire);
    button(t.sprint, c.sprint, sent_.sprint);
    axis(t.moveX, c.moveX, sent_.moveX);
    axis(t.moveY, c.moveY, sent_.moveY);
    axis(t.lookX, c.lookX, sent_.lookX);
    axis(t.lookY, c.lookY, sent_.lookY);
}

void Autopilot::holdStill() {
    onTarget = false;
    // A default Controls has no button held and each axis at 0. Without it the last look value
    // would stay on the axis and fire could stay held.
    drive(Controls{});
}

// Leaves sent_ alone, so it suits buttons that drive doesn't hold: tapping "Fire" while fire is
// held would release it with sent_ still saying pressed.
void Autopilot::tap(const char* action) {
    if (hands.tap) return hands.tap(action);
    TouchInput& in = TouchInput::get();
    in.press(action);
    in.release(action);
}

}  // namespace fo

#include "app/Autopilot.h"

#include <cmath>

#include "mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/Button.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(Autopilot, FO_FIELD(engageRange), FO_FIELD(sprintRange), FO_FIELD(healBelow), FO_FIELD(aimGain),
          FO_FIELD(maxTurn), FO_FIELD(fireCone), FO_FIELD(pressPanels), FO_FIELD(revive), FO_FIELD(onSuccess),
          FO_FIELD(onFailure), FO_FIELD(target), FO_FIELD(targetVisible), FO_FIELD(onTarget), FO_FIELD(stuck),
          FO_FIELD(fetching), FO_FIELD(kills), FO_FIELD(kitsUsed), FO_FIELD(reloads), FO_FIELD(panelsPressed))

namespace {

constexpr double kScanInterval = 1;      // seconds between searches for enemies while fighting one
constexpr double kQuickScan = 0.25;      // and while there is none
constexpr double kProgressInterval = 1;  // seconds between checks that walking gets somewhere
constexpr float kMinProgress = 0.6f;     // metres a walking player covers in that time at least
constexpr double kDetourTime = 4;        // seconds at most spent walking round an obstacle
constexpr double kDetourClear = 0.4;     // seconds walked on once the way is open again
constexpr float kDetourAngle = 90;       // degrees off the straight line while going round
constexpr float kProbeAngle = 45;        // degrees to each side looked at to choose the way round
constexpr float kLookAhead = 2;          // metres of the way ahead that must be open
constexpr float kKneeHeight = 0.6f;      // height of the look ahead above the feet
constexpr float kBackOffRange = 5;       // steps back from a visible enemy nearer than this
constexpr double kPanelDelay = 0.5;      // real seconds a panel is up before its button is pressed
constexpr float kChestHeight = 1.1f;     // aim height above an enemy without a body collider
constexpr float kReviveBelow = 25;       // health at which the mission offers a revival
// The time scale a result panel holds the game at once its parts are in place (0 before that).
constexpr float kHeldScale = 0.001f;

float signedAngle(float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg > 180) deg -= 360;
    if (deg < -180) deg += 360;
    return deg;
}

bool within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parentObject())
        if (o == &root) return true;
    return false;
}

bool taggedEnemy(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (p->compareTag("Enemy")) return true;
    return false;
}

// The collider to aim at: the chest ("Flesh"), else any solid body part, else any solid collider.
Collider* chestOf(SceneObject& root) {
    Collider *flesh = nullptr, *zone = nullptr, *any = nullptr;
    root.visit([&](const SceneObject& o) {
        if (flesh || !o.isLive()) return;
        Collider* c = o.getComponent<Collider>();
        if (!c || c->isTrigger || !c->enabled()) return;
        if (o.compareTag("Flesh"))
            flesh = c;
        else if (!zone && o.getComponent<HitZone>())
            zone = c;
        else if (!any)
            any = c;
    });
    return flesh ? flesh : zone ? zone : any;
}

DamageReceiver* receiverOf(SceneObject& o) {
    if (auto r = o.getComponent<DamageReceiver>()) return r;
    if (auto r = o.getComponentInChildren<DamageReceiver>()) return r;
    return o.getComponentInParent<DamageReceiver>();
}

ItemPickup* itemOf(SceneObject& o) {
    return o.getComponent<ItemPickup>();
}

double realNow() {
    return Engine::get().clock().unscaledTime;
}

}  // namespace

Autopilot& Autopilot::start(Engine& engine) {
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
    lastScan_ = -kScanInterval;
    mission_.reset();
    nextMissionLook_ = 0;
    panelSince_ = -1;
    detourUntil_ = nextProgressCheck_ = 0;
    stuck = false;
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
    const Clock& clock = Engine::get().clock();
    // Every panel that waits for a press holds the game still: at 0, or at the result panels'
    // crawl. The controls are off behind a panel, so the autopilot plays no further there.
    if (clock.timeScale <= kHeldScale) {
        holdStill();
        if (pressPanels) pressPanelsUp();
        return;
    }
    panelSince_ = -1;
    warnedPanel_ = false;
    FPSPlayer* player = FPSPlayer::instance.get();
    if (!player || !player->isActiveAndEnabled() || player->hitPoints < 1 || player->restarting) {
        holdStill();
        return;
    }
    if (!findParts(*player)) {
        holdStill();
        return;
    }
    const double now = realNow();
    if (now >= lastScan_ + kScanInterval || (current_ < 0 && now >= lastScan_ + kQuickScan)) rescan();
    const Vec3 eye = camera_->transform().position();
    chooseTarget(eye);
    heal(*player);
    steer(*player, eye);
}

bool Autopilot::findParts(FPSPlayer& player) {
    auto live = [](const Component* c) { return c && c->object().isLive(); };
    if (partsOf_ == &player && live(camera_.get()) && live(look_.get())) return true;
    const double now = realNow();
    if (partsOf_ == &player && now < nextPartsLook_) return false;
    partsOf_ = &player;
    nextPartsLook_ = now + 1;
    camera_ = player.CameraRigComponent;
    if (!live(camera_.get()) || camera_->playerObj != &player.object()) {
        camera_.reset();
        for (ViewCameraRig* rig : Engine::get().findObjectsOfType<ViewCameraRig>())
            if (rig->playerObj == &player.object() || !camera_) camera_ = rig;
    }
    ViewCameraRig* rig = camera_.get();
    look_ = player.LookComponent;
    if (!live(look_.get()) && rig) look_ = rig->object().getComponentInParent<LookControl>();
    inventory_ = player.PlayerWeaponsComponent;
    if (!inventory_ && rig && rig->weaponObj) inventory_ = rig->weaponObj->getComponent<WeaponInventory>();
    return live(camera_.get()) && live(look_.get());
}

void Autopilot::rescan() {
    lastScan_ = realNow();
    const SceneObject* kept = current_ >= 0 ? enemies_[current_].root.get() : nullptr;
    enemies_.clear();
    pickups_.clear();
    current_ = -1;
    Engine& engine = Engine::get();
    const std::vector<SceneObject*> usable = engine.findObjectsWithTag("Usable");
    for (size_t i = 0; i < usable.size(); ++i)
        if (ItemPickup* p = taggedPickups_.at(i, *usable[i], &itemOf);
            p && p->pickupType != PickupType::Weapon)
            pickups_.push_back(Pickup{p});
    const std::vector<SceneObject*> tagged = engine.findObjectsWithTag("Enemy");
    for (size_t i = 0; i < tagged.size(); ++i) {
        SceneObject* o = tagged[i];
        DamageReceiver* r = taggedEnemies_.at(i, *o, &receiverOf);
        if (!r || r->dead || r->hitPoints <= 0) continue;
        bool listed = false;  // a part of an enemy already listed
        for (const Enemy& e : enemies_) listed = listed || e.receiver.get() == r;
        if (listed) continue;
        if (o == kept) current_ = static_cast<int>(enemies_.size());
        enemies_.push_back(Enemy{o, r, chestOf(*o), false});
    }
    if (nextCheck_ >= enemies_.size()) nextCheck_ = 0;
}

template <class T>
T* Autopilot::TaggedList<T>::at(size_t i, SceneObject& o, T* (*lookUp)(SceneObject&)) {
    if (generation != SceneObject::treeGeneration) {
        entries.clear();
        generation = SceneObject::treeGeneration;
    }
    if (i < entries.size()) {
        Tagged<T>& t = entries[i];
        if (t.object.get() == &o && (!t.hasFound || t.found)) return t.found.get();
    }
    T* found = lookUp(o);
    Tagged<T> fresh{&o, found, found != nullptr};
    if (i < entries.size())
        entries[i] = fresh;
    else
        entries.push_back(fresh);
    return found;
}

bool Autopilot::usable(const Enemy& e) const {
    const SceneObject* o = e.root.get();
    const DamageReceiver* r = e.receiver.get();
    return o && r && o->isLive() && !o->pendingDestroy() && !r->dead && r->hitPoints > 0;
}

Vec3 Autopilot::aimPoint(const Enemy& e) const {
    if (const Collider* c = e.chest.get(); c && c->object().isLive()) return c->bounds().center();
    return e.root->transform().position() + Vec3{0, kChestHeight, 0};
}

bool Autopilot::lineOfSight(const Vec3& from, const Vec3& to, const SceneObject& root) const {
    Vec3 d = to - from;
    const float dist = d.magnitude();
    if (!(dist > 1e-4f)) return true;
    RaycastHit hit;
    if (!Physics::get().raycast(from, d / dist, hit, dist + 0.5f, Physics::kDefaultRaycastLayers,
                                QueryTriggers::Ignore))
        return true;  // nothing in the way
    return within(hit.object(), root);
}

void Autopilot::chooseTarget(const Vec3& eye) {
    const int n = static_cast<int>(enemies_.size());
    // Nothing moves while it chooses: each aim point is worked out once.
    for (Enemy& e : enemies_)
        if (usable(e)) e.aim = aimPoint(e);
    // Line of sight, a few rays a frame: the target, and one other enemy in turn.
    if (current_ >= 0 && current_ < n && usable(enemies_[current_]))
        enemies_[current_].visible = lineOfSight(eye, enemies_[current_].aim, *enemies_[current_].root);
    if (n > 0) {
        const int i = static_cast<int>(nextCheck_++ % n);
        if (i != current_ && usable(enemies_[i]))
            enemies_[i].visible = lineOfSight(eye, enemies_[i].aim, *enemies_[i].root);
    }
    // The nearest visible enemy, else the nearest one.
    int best = -1;
    float bestD = 0;
    bool bestSeen = false;
    float currentD = -1;
    for (int i = 0; i < n; ++i) {
        const Enemy& e = enemies_[i];
        if (!usable(e)) continue;
        const float d = (e.aim - eye).sqrMagnitude();
        if (i == current_) currentD = d;
        if (best < 0 || (e.visible && !bestSeen) || (e.visible == bestSeen && d < bestD)) {
            best = i;
            bestD = d;
            bestSeen = e.visible;
        }
    }
    // A visible target is kept until another is clearly nearer, so the aim does not flicker.
    if (currentD >= 0 && enemies_[current_].visible && best != current_ && bestD > currentD * 0.5f)
        best = current_;
    current_ = best;
    target = best >= 0 ? enemies_[best].root.get() : nullptr;
    targetVisible = best >= 0 && enemies_[best].visible;
}

void Autopilot::steer(FPSPlayer& player, const Vec3& eye) {
    const LookControl& look = *look_;
    WeaponInventory* inventory = inventory_.get();
    WeaponState* weapon = inventory ? inventory->current() : nullptr;
    Controls c;
    onTarget = false;
    const Enemy* enemy = current_ >= 0 ? &enemies_[current_] : nullptr;
    const SceneObject* fetch = wantedPickup(player, weapon, eye);
    fetching = fetch != nullptr;
    if (!enemy && !fetch) {
        stuck = false;
        handleWeapon(weapon, false);
        drive(c);
        return;
    }
    // The view goes to the enemy (its aim point as chosen this frame), else to the pickup it
    // walks to.
    const Vec3 aim = enemy ? enemy->aim : fetch->transform().position();
    const Vec3 d = aim - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float dist = d.magnitude();
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float wantPitch = enemy ? std::atan2(-d.y, flat) * kRad2Deg : 0;  // positive looks down
    const float viewYaw = look.yaw + look.aimYaw, viewPitch = look.pitch + look.aimPitch;

    // Turn: a share of the error each frame, no faster than maxTurn.
    const float gain = std::clamp(aimGain, 0.f, 1.f), limit = std::fabs(maxTurn);
    const float turnYaw = std::clamp(signedAngle(wantYaw - viewYaw) * gain, -limit, limit);
    const float turnPitch = std::clamp((wantPitch - viewPitch) * gain, -limit, limit);
    const float sens = std::max(std::fabs(look.sensitivity), 1e-3f);
    c.lookX = turnYaw / sens;
    c.lookY = -turnPitch / sens;  // looking up lowers the pitch

    // Fire when next frame's shot, along the view after this turn, meets the enemy's body.
    const bool seen = enemy && enemy->visible;
    const float nextYaw = viewYaw + turnYaw, nextPitch = viewPitch + turnPitch;
    const bool inCone =
        std::fabs(signedAngle(wantYaw - nextYaw)) <= fireCone && std::fabs(wantPitch - nextPitch) <= fireCone;
    if (seen && inCone && weapon && !weapon->unarmed && dist <= weapon->range) {
        const Vec3 dir = Quat::euler({nextPitch, nextYaw, 0}) * Vec3::forward();
        RaycastHit hit;
        if (Physics::get().raycast(eye, dir, hit, weapon->range, weapon->hitMask, QueryTriggers::Ignore))
            onTarget = within(hit.object(), *enemy->root);
    }
    // A trigger that fires once per press is let go every other frame.
    c.fire = onTarget && !(weapon && weapon->semiAuto && sent_.fire);
    handleWeapon(weapon, seen);

    // Walk: to a pickup it needs unless an enemy stands close in sight; else toward an enemy that
    // is far or hidden, and back from one that is very near.
    const bool fighting = seen && dist <= engageRange;
    const SceneObject* enemyRoot = enemy ? enemy->root.get() : nullptr;
    const SceneObject* goal = fetch && !fighting ? fetch : enemyRoot;
    Vec3 g = goal ? goal->transform().position() - player.transform().position() : Vec3{};
    g.y = 0;
    const float goalFlat = g.magnitude();
    const float goalYaw = goal == enemyRoot ? wantYaw : std::atan2(g.x, g.z) * kRad2Deg;
    float speed = 0;
    if (goal != enemyRoot || !seen || dist > engageRange)
        speed = 1;
    else if (flat < kBackOffRange)
        speed = -1;
    const float walkYaw =
        signedAngle(goalYaw + (speed > 0 ? detour(player, *goal, goalYaw, goalFlat) : 0) - look.yaw);
    if (speed <= 0) {
        detourUntil_ = nextProgressCheck_ = 0;
        stuck = false;
    }
    c.moveX = std::sin(walkYaw * kDeg2Rad) * speed;
    c.moveY = std::cos(walkYaw * kDeg2Rad) * speed;
    c.sprint = speed > 0 && !seen && !stuck && goalFlat > sprintRange && std::fabs(walkYaw) < 30;
    drive(c);
}

const SceneObject* Autopilot::wantedPickup(FPSPlayer& player, const WeaponState* weapon, const Vec3& eye) {
    const bool hurt = player.hitPoints < healBelow && player.hitPoints < player.maximumHitPoints;
    const bool dry =
        weapon && !weapon->isMelee() && weapon->ammo <= 0 && weapon->bulletsLeft * 4 < weapon->bulletsPerClip;
    if (!hurt && !dry) return nullptr;
    // A first-aid kit is wanted only when none is left in stock.
    const bool wantKit = hurt && keys::FirstAidKit.get() <= 0;
    const SceneObject* best = nullptr;
    float bestD = 0;
    for (const Pickup& p : pickups_) {
        const ItemPickup* item = p.item.get();
        if (!item || item->used || !item->object().isLive() || item->object().pendingDestroy()) continue;
        if (!(wantKit && item->pickupType == PickupType::Health) &&
            !(dry && item->pickupType == PickupType::Ammo))
            continue;
        const float d = (item->transform().position() - eye).sqrMagnitude();
        if (!best || d < bestD) {
            best = &item->object();
            bestD = d;
        }
    }
    return best;
}

bool Autopilot::pathBlocked(const Vec3& from, float yaw, float length, const SceneObject& root) const {
    const Vec3 dir{std::sin(yaw * kDeg2Rad), 0, std::cos(yaw * kDeg2Rad)};
    RaycastHit hit;
    Physics& physics = Physics::get();
    // Walls, and the volumes that kill whoever walks in (pits, deep water).
    if (!physics.raycast(from, dir, hit, length, Physics::kDefaultRaycastLayers, QueryTriggers::Collide))
        return false;
    if (hit.collider->isTrigger) {
        if (hit.object()->compareTag("Death")) return true;
        if (!physics.raycast(from, dir, hit, length, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore))
            return false;
    }
    return !within(hit.object(), root);
}

float Autopilot::detour(FPSPlayer& player, const SceneObject& goal, float wantYaw, float flat) {
    const double now = Engine::get().clock().time;
    const Vec3 feet = player.transform().position();
    const Vec3 knee = feet + Vec3{0, kKneeHeight, 0};
    const bool blocked = pathBlocked(knee, wantYaw, std::min(flat, kLookAhead), goal);
    // Walking but getting nowhere: whatever is in the way, go round it the other way.
    if (now >= nextProgressCheck_) {
        if (nextProgressCheck_ > 0 && (feet - lastSpot_).magnitude() < kMinProgress) {
            detourSide_ = -detourSide_;
            detourUntil_ = now + kDetourTime;
        }
        lastSpot_ = feet;
        nextProgressCheck_ = now + kProgressInterval;
    }
    if (blocked && now >= detourUntil_) {
        // Round the side that looks open, else the way last taken.
        const bool leftOpen = !pathBlocked(knee, wantYaw - kProbeAngle, kLookAhead, goal);
        const bool rightOpen = !pathBlocked(knee, wantYaw + kProbeAngle, kLookAhead, goal);
        if (leftOpen != rightOpen) detourSide_ = rightOpen ? 1.f : -1.f;
        detourUntil_ = now + kDetourTime;
    } else if (blocked) {
        detourUntil_ = std::max(detourUntil_, now + kDetourClear);
    } else if (detourUntil_ > now) {
        // The way is open again: a few more steps to clear the corner.
        detourUntil_ = std::min(detourUntil_, now + kDetourClear);
    }
    stuck = now < detourUntil_;
    return stuck ? detourSide_ * kDetourAngle : 0;
}

void Autopilot::handleWeapon(WeaponState* w, bool engaged) {
    if (!w) return;
    const double now = realNow();
    if (w->unarmed || (w->bulletsLeft <= 0 && w->ammo <= 0 && !w->reloading)) {
        // Nothing to shoot with: the next weapon.
        if (now >= nextSwitch_) {
            nextSwitch_ = now + 1;
            tap("Select Next Weapon");
        }
        return;
    }
    if (w->reloading || w->isMelee() || w->ammo <= 0 || now < nextReload_) return;
    // An empty magazine at once; a half-empty one while nothing is in sight.
    if (w->bulletsLeft <= 0 || (!engaged && w->bulletsLeft * 2 < w->bulletsPerClip)) {
        nextReload_ = now + 0.5;
        tap("Reload");
        ++reloads;
    }
}

void Autopilot::heal(FPSPlayer& player) {
    if (player.hitPoints >= healBelow || player.hitPoints >= player.maximumHitPoints) return;
    const double now = realNow();
    if (now < nextHeal_) return;
    nextHeal_ = now + 1;
    const int stock = keys::FirstAidKit.get();
    if (stock <= 0) return;
    SceneObject* holder = missionRef("HealthBtn");
    Button* button = holder ? holder->getComponentInChildren<Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    button->click();
    if (keys::FirstAidKit.get() < stock) ++kitsUsed;
}

// ---- panels --------------------------------------------------------------------------------------

void Autopilot::pressPanelsUp() {
    struct Choice {
        const char* panel;
        const std::string* operation;
    };
    const std::string reviveOp = revive ? "Do_revival" : "Do_Continue";
    const Choice choices[] = {
        {"Sucesspanel", &onSuccess},
        {"Failedpanel", &onFailure},
        {"Timeuppanel", &onFailure},
        {"Revive_Panel", &reviveOp},
    };
    for (const Choice& ch : choices) {
        SceneObject* panel = missionRef(ch.panel);
        if (!panel || !panel->isLive()) continue;
        const double now = realNow();
        if (panelSince_ < 0) panelSince_ = now;
        if (now < panelSince_ + kPanelDelay || now < nextPanel_) return;
        nextPanel_ = now + 1;
        // The revival offer stays up for a moment after health is restored: wait for it to go.
        FPSPlayer* p = FPSPlayer::instance.get();
        if (ch.operation == &reviveOp && p && p->hitPoints >= kReviveBelow) return;
        if (pressButton(panel, *ch.operation)) {
            ++panelsPressed;
            panelSince_ = -1;
        }
        return;
    }
    panelSince_ = -1;
    warnedPanel_ = false;
}

bool Autopilot::pressButton(SceneObject* panel, const std::string& operation) {
    for (Button* b : panel->getComponentsInChildren<Button>())
        for (const UiAction& a : b->onClick)
            if (a.operation == operation && b->interactable) {
                b->click();
                return true;
            }
    if (!warnedPanel_) Log::line("bot: no button for " + operation + " on " + panel->name);
    warnedPanel_ = true;
    return false;
}

SceneObject* Autopilot::missionObject() {
    if (SceneObject* o = mission_.get(); o && !o->pendingDestroy()) return o;
    const double now = realNow();
    if (now < nextMissionLook_) return nullptr;
    nextMissionLook_ = now + 1;
    mission_ = Engine::get().findWithTag("GameManger");
    return mission_.get();
}

SceneObject* Autopilot::missionRef(const char* field) {
    SceneObject* m = missionObject();
    if (!m) return nullptr;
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
    static const Touch t;
    return t;
}
}  // namespace

void Autopilot::drive(const Controls& c) {
    TouchInput& in = TouchInput::get();
    const Touch& t = touch();
    auto button = [&](TouchInput::Handle h, bool want, bool& sent) {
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
    drive(Controls{});
}

void Autopilot::tap(const char* action) {
    TouchInput& in = TouchInput::get();
    in.press(action);
    in.release(action);
}

}  // namespace fo

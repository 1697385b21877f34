#include "app/Autopilot.h"
#include "app/AutopilotParts.h"
#include "platform/core/Engine.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ItemPickup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "state/Tags.h"

// The autopilot's choice of target: the enemies and pickups in the scene, and which enemy it
// fights.
namespace fo {

using namespace autopilot;

namespace {

// The collider to aim at: the head ("HitBox") or the chest ("Flesh") as asked, else the other,
// else any solid body part, else any solid collider.
Collider* aimedPartOf(SceneObject& root, bool head) {
    Collider *wanted = nullptr, *other = nullptr, *zone = nullptr, *any = nullptr;
    const char* wantedTag = head ? tags::kHitBox : tags::kFlesh;
    const char* otherTag = head ? tags::kFlesh : tags::kHitBox;
    root.visit([&](const SceneObject& o) {
        if (wanted || !o.isLive()) return;
        Collider* c = o.getComponent<Collider>();
        if (!c || c->isTrigger || !c->enabled()) return;
        if (o.compareTag(wantedTag))
            wanted = c;
        else if (!other && o.compareTag(otherTag))
            other = c;
        else if (!zone && o.getComponent<HitZone>())
            zone = c;
        else if (!any)
            any = c;
    });
    return wanted ? wanted : other ? other : zone ? zone : any;
}

DamageReceiver* receiverOf(SceneObject& o) {
    if (auto r = o.getComponent<DamageReceiver>()) return r;
    if (auto r = o.getComponentInChildren<DamageReceiver>()) return r;
    return o.getComponentInParent<DamageReceiver>();
}

ItemPickup* itemOf(SceneObject& o) {
    return o.getComponent<ItemPickup>();
}

}  // namespace

void Autopilot::rescan() {
    lastScan_ = realNow();
    const SceneObject* kept = current_ >= 0 ? enemies_[current_].root.get() : nullptr;
    enemies_.clear();
    pickups_.clear();
    current_ = -1;
    Engine& engine = Engine::get();
    const std::vector<SceneObject*> usable = engine.findObjectsWithTag(tags::kUsable);
    for (size_t i = 0; i < usable.size(); ++i)
        if (ItemPickup* p = taggedPickups_.at(i, *usable[i], &itemOf);
            p && p->pickupType != PickupType::Weapon)
            pickups_.push_back(Pickup{p});
    const std::vector<SceneObject*> tagged = engine.findObjectsWithTag(tags::kEnemy);
    for (size_t i = 0; i < tagged.size(); ++i) {
        SceneObject* o = tagged[i];
        DamageReceiver* r = taggedEnemies_.at(i, *o, &receiverOf);
        if (!r || r->dead || r->hitPoints <= 0) continue;
        bool listed = false;  // a part of an enemy already listed
        for (const Enemy& e : enemies_) listed = listed || e.receiver.get() == r;
        if (listed) continue;
        if (o == kept) current_ = static_cast<int>(enemies_.size());
        enemies_.push_back(Enemy{o, r, aimedPartOf(*o, headshots), false});
    }
    if (nextCheck_ >= enemies_.size()) nextCheck_ = 0;
    rescanErrands();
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
    if (const Collider* c = e.part.get(); c && c->object().isLive()) return c->bounds().center();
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
    if (human) return chooseKnownTarget(eye);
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

}  // namespace fo

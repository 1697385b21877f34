#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

// ---- the physics step and trigger contacts ------------------------------------------------------

void Physics::fixedStep(Engine& engine) {
    dirty_ = true;
    ensureSynced();
    integrateBodies(engine.clock().deltaTime);
    triggerPass();
}

bool Physics::mayTouch(const Entry& a, const Entry& b) const {
    if (!a.alive || !b.alive || !a.valid || !b.valid || (!a.trigger && !b.trigger)) return false;
    if (a.owner == b.owner || (a.body && a.body == b.body) || !layersTouch(a.layer, b.layer)) return false;
    const Transform& ta = a.ref->transform();
    const Transform& tb = b.ref->transform();
    return !ta.isChildOf(&tb) && !tb.isChildOf(&ta);
}

void Physics::triggerPass() {
    const size_t n = entries_.size();
    std::vector<char>& mover = moverScratch_;
    std::vector<int>& movers = passMovers_;
    movers.clear();
    // Each pass compares each collider's box with where it was at the pass before.
    if (passStructure_ != structureVersion_) {
        mover.assign(n, 0);
        passSteady_.clear();
        passTriggerList_.clear();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            e.passTouched = false;
            if (!e.alive || !e.valid) {
                e.stepBox = boxes_[i];
                continue;
            }
            if (e.controller || e.body) passSteady_.push_back(static_cast<int>(i));
            if (e.controller || e.body || !(boxes_[i] == e.stepBox)) {
                mover[i] = 1;
                movers.push_back(static_cast<int>(i));
                e.stepBox = boxes_[i];
            }
            if (e.trigger) passTriggerList_.push_back(static_cast<int>(i));
        }
        passTouched_.clear();
        passStructure_ = structureVersion_;
        passFlagsSeen_ = passFlags_;
    } else {
        // The same colliders as at the last pass: only those whose box changed since can have
        // moved, besides controllers and bodies, which always count as moving.
        if (passFlagsSeen_ != passFlags_) {
            passSteady_.clear();
            passTriggerList_.clear();
            for (size_t i = 0; i < n; ++i) {
                const Entry& e = entries_[i];
                if (!e.alive || !e.valid) continue;
                if (e.controller || e.body) passSteady_.push_back(static_cast<int>(i));
                if (e.trigger) passTriggerList_.push_back(static_cast<int>(i));
            }
            passFlagsSeen_ = passFlags_;
        }
        for (int i : passSteady_) {
            mover[i] = 1;
            movers.push_back(i);
        }
        bool extra = false;
        for (int i : passTouched_) {
            Entry& e = entries_[i];
            e.passTouched = false;
            if (e.alive && e.valid && !mover[i] && !(boxes_[i] == e.stepBox)) {
                mover[i] = 1;
                movers.push_back(i);
                extra = true;
            }
            e.stepBox = boxes_[i];
        }
        passTouched_.clear();
        if (extra) std::sort(movers.begin(), movers.end());
    }
    const size_t triggers = passTriggerList_.size();
    std::vector<Key>& stays = staysScratch_;
    std::vector<Key>& enters = entersScratch_;
    stays.clear();
    enters.clear();
    for (auto& [key, c] : contacts_) {
        c.seen = false;
        if (c.entered()) stays.push_back(key);
    }
    auto meet = [&](int i, int j) {
        const Entry& a = entries_[i];
        const Entry& b = entries_[j];
        if (!boxes_[i].intersects(boxes_[j]) || !mayTouch(a, b) || !geom::overlaps(a.shape, b.shape)) return;
        bool aFirst = a.id < b.id;
        auto [it, fresh] = contacts_.try_emplace(aFirst ? Key{a.id, b.id} : Key{b.id, a.id});
        if (fresh) {
            it->second.a = aFirst ? a.ref : b.ref;
            it->second.b = aFirst ? b.ref : a.ref;
            enters.push_back(it->first);
        }
        it->second.seen = true;
    };
    // Every pair that may start or keep a contact has a mover and a trigger in it: the pairs are
    // looked for around whichever of the two kinds is fewer, each pair once.
    if (triggers < movers.size()) {
        for (const int ti : passTriggerList_) {
            const size_t t = static_cast<size_t>(ti);
            const Entry& e = entries_[t];
            if (!e.alive || !e.valid || !e.trigger) continue;
            overlapping(boxes_[t], [&](int j) {
                if (j == ti || (!mover[t] && !mover[j]) || (entries_[j].trigger && j < ti)) return;
                meet(ti, j);
            });
        }
    } else {
        for (int mi : movers) {
            overlappingKept(boxes_[mi], [&](int j) {
                if (j == mi || (mover[j] && j < mi)) return;
                meet(mi, j);
            });
        }
    }
    // New contacts start in the order their colliders were enabled, however the pairs were found.
    std::sort(enters.begin(), enters.end());
    // Contacts between two colliders that stayed put still hold unless a setting changed.
    std::vector<Contact> exits;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& c = it->second;
        Collider* a = c.a.get();
        Collider* b = c.b.get();
        if (!c.seen && a && b && a->slot_ >= 0 && b->slot_ >= 0 && !mover[a->slot_] && !mover[b->slot_]) {
            const Entry& ea = entries_[a->slot_];
            const Entry& eb = entries_[b->slot_];
            c.seen = mayTouch(ea, eb) && geom::overlaps(ea.shape, eb.shape);
        }
        if (c.seen) {
            ++it;
        } else {
            exits.push_back(std::move(c));
            it = contacts_.erase(it);
        }
    }
    for (int i : movers) mover[i] = 0;

    for (auto& c : exits) deliverExit(c);
    for (const Key& key : enters) deliverEnter(key);
    for (const Key& key : stays) deliverStay(key);
}

void Physics::deliver(void (Component::*hook)(Collider&), const char* hookName, const Ref<Collider>& self,
                      const Ref<Collider>& other) {
    Collider* s = self.get();
    if (!s || !other || !Engine::exists()) return;
    SceneObject& o = s->object();
    Engine& engine = Engine::get();
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* comp = o.components()[i].get();
        if (!o.isLive() || !other) return;
        if (!comp->enabled()) continue;
        engine.guard(comp, hookName, [&] { (comp->*hook)(*other); });
    }
}

// Hooks may switch colliders off as they run, which ends their contacts at once; so each side is
// served only while its contact still stands, and hears an exit only if it heard the enter.
void Physics::deliverExit(const Contact& c) {
    if (c.enteredA) deliver(&Component::onTriggerExit, "onTriggerExit", c.a, c.b);
    if (c.enteredB) deliver(&Component::onTriggerExit, "onTriggerExit", c.b, c.a);
}

void Physics::deliverEnter(const Key& key) {
    auto live = [](const Ref<Collider>& c) { return c && c->isActiveAndEnabled(); };
    auto it = contacts_.find(key);
    if (it == contacts_.end() || !live(it->second.a) || !live(it->second.b)) return;
    it->second.enteredA = true;
    Ref<Collider> a = it->second.a, b = it->second.b;
    deliver(&Component::onTriggerEnter, "onTriggerEnter", a, b);
    it = contacts_.find(key);
    if (it == contacts_.end()) return;
    it->second.enteredB = true;
    deliver(&Component::onTriggerEnter, "onTriggerEnter", b, a);
}

void Physics::deliverStay(const Key& key) {
    auto it = contacts_.find(key);
    if (it == contacts_.end()) return;
    Ref<Collider> a = it->second.a, b = it->second.b;
    if (it->second.enteredA) deliver(&Component::onTriggerStay, "onTriggerStay", a, b);
    it = contacts_.find(key);
    if (it != contacts_.end() && it->second.enteredB)
        deliver(&Component::onTriggerStay, "onTriggerStay", b, a);
}

}  // namespace fo

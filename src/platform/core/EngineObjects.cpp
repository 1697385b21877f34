/*
 * Carries objects through their life, from creation or copying through the enable and disable
 * hooks to destruction, and answers look-ups by name, tag and class. destroy just queues a
 * request; destroyDue acts on it late in the frame, so objects are not freed under the hooks that
 * asked for it. Two counters tie both halves together: changes here raise
 * SceneObject::treeGeneration or touch Tag, and the look-up memos search again when their stored
 * generation differs. A new path that removes objects or components has to do the same, because
 * the class memo holds raw pointers.
 */
#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/store/SaveStore.h"

namespace fo {

// ---- life of objects ----------------------------------------------------------------------------

void Engine::objectBecameLive(SceneObject& o) {
    // The size and live_ are read afresh each round, since a hook may add components or switch the
    // object off.
    for (size_t i = 0; i < o.components_.size() && o.live_; ++i) {
        Component* c = o.components_[i].get();
        if (!c->created_) {
            // Set before the hook, so onCreate runs once even if it throws or leads back into this
            // method. A disabled component gets onCreate too, but no onEnable yet.
            c->created_ = true;
            guard(c, "onCreate", [&] { c->onCreate(); });
        }
        if (o.live_ && c->enabled_ && !c->enabledHookRan_) {
            c->enabledHookRan_ = true;
            guard(c, "onEnable", [&] { c->onEnable(); });
            if (!c->started_ && !c->pendingStart_) {
                c->pendingStart_ = true;
                // onStart waits for startPending, which runs before the updates.
                pendingStart_.push_back(c);
            }
        }
    }
}

// Stops the sequences of each component but leaves its deferred calls, which still run when due,
// even on an inactive object.
void Engine::objectStoppedLive(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        stopSequences(*c, {});
        if (c->enabledHookRan_) {
            c->enabledHookRan_ = false;
            guard(c, "onDisable", [&] { c->onDisable(); });
        }
    }
}

void Engine::componentEnabledChanged(Component& c) {
    SceneObject& o = *c.object_;
    // Nothing to do yet: objectBecameLive looks at enabled_ when the object goes live.
    if (!o.live_ || !o.scene_->running_) return;
    if (c.enabled_ && !c.enabledHookRan_) {
        // Goes over the whole object, but the flags make it pass by components whose hooks have
        // already run.
        objectBecameLive(o);
    } else if (!c.enabled_ && c.enabledHookRan_) {
        // Sequences of a component disabled this way go on; they are stopped when its object stops
        // being live or the component is destroyed.
        c.enabledHookRan_ = false;
        guard(&c, "onDisable", [&] { c.onDisable(); });
    }
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return active_->createObject(std::move(name), parent);
}

namespace {
using ObjectMap = std::unordered_map<Object*, Object*>;

// Redirects references that point into the copied tree to the matching copy. A target not in the
// map is left as it is, so a copied enemy still refers to the same outside object as the original.
// Lists and records are followed down to the references they hold.
void remapRefs(void* p, const TypeInfo* t, const ObjectMap& map) {
    switch (t->kind) {
        case Kind::Ref:
            if (Object* target = t->refTarget(p))
                if (auto it = map.find(target); it != map.end()) t->refAssign(p, it->second);
            break;
        case Kind::List:
            for (size_t i = 0, n = t->size(p); i < n; ++i) remapRefs(t->at(p, i), t->element, map);
            break;
        case Kind::Record:
            // Fields are listed per class, so the base classes have to be walked as well.
            for (const ClassInfo* c = t->record(); c; c = c->base)
                for (auto& f : c->fields)
                    if (f.addr && !f.isStatic) remapRefs(f.addr(p), f.type, map);
            break;
        default:
            break;
    }
}

void remapComponent(Component& c, const ObjectMap& map) {
    for (const ClassInfo* ci = &c.classInfo(); ci; ci = ci->base)
        for (auto& f : ci->fields)
            if (f.addr && !f.isStatic) remapRefs(f.addr(static_cast<Object*>(&c)), f.type, map);
}
}  // namespace

SceneObject& Engine::instantiate(const SceneObject& original) {
    // Keeps the original's position and rotation but passes no parent, so the copy becomes a root
    // of the active scene even if the original is a child.
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

SceneObject& Engine::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    ObjectMap map;
    std::vector<Component*> copies;
    Scene& scene = parent ? parent->scene() : *active_;
    // The copy is built inactive so that no hook runs before its references are remapped.
    std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree =
        [&](const SceneObject& src, SceneObject* dstParent) -> SceneObject& {
        SceneObject& dst = scene.createObject(src.name, dstParent);
        // The copy's root is held inactive until the end. Children take their own activeSelf_ at
        // once, but they are not live either.
        if (!dstParent)
            dst.activeSelf_ = false, dst.live_ = false;
        else
            dst.activeSelf_ = src.activeSelf_, dst.live_ = false;
        dst.tag = src.tag;
        dst.layer = src.layer;
        dst.transform_.setLocalPosition(src.transform_.localPosition());
        dst.transform_.setLocalRotation(src.transform_.localRotation());
        dst.transform_.setLocalScale(src.transform_.localScale());
        // Both the object and its transform go into the map, because a field may refer to either.
        map[const_cast<SceneObject*>(&src)] = &dst;
        map[const_cast<Transform*>(&src.transform_)] = &dst.transform_;
        for (auto& c : src.components_) {
            auto copy = c->clone();
            copy->object_ = &dst;
            map[c.get()] = copy.get();
            copies.push_back(copy.get());
            dst.components_.push_back(std::move(copy));
        }
        for (auto* child : src.transform_.children()) copyTree(child->object(), &dst);
        return dst;
    };
    SceneObject& root = copyTree(original, nullptr);
    // Has to wait for the whole tree, since a component may refer to an object that is copied
    // after it.
    for (auto* c : copies) remapComponent(*c, map);
    if (parent) root.transform().setParent(&parent->transform(), false);
    // Set after parenting, so the pose asked for is not altered by the parent.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    scene.markDirty();
    // Last step, when the references and the pose are in place; a copy of an inactive original
    // stays inactive.
    root.setActive(original.activeSelf_);
    return root;
}

void Engine::destroy(SceneObject& o, double delay) {
    if (o.destroyed()) return;
    if (delay <= 0) {
        // Look-ups through forEachLive and by class pass over the object from now on, although its
        // hooks and release wait for destroyDue. With a positive delay it can still be found until
        // it falls due.
        o.pendingDestroy_ = true;
        ++SceneObject::treeGeneration;
        if (!o.tag.untagged()) Tag::touch();
    }
    // A due time of -1 is below the clock, so the request is met at the next destroyDue. A delay
    // of 3 at time 12 gives 15, in game time.
    destroys_.push_back({delay <= 0 ? -1.0 : clock_.time + delay, Ref<Object>(&o), false});
}

void Engine::destroy(Component& c, double delay) {
    // No mark is set on the component, so it goes on working and can be found until destroyDue.
    destroys_.push_back({delay <= 0 ? -1.0 : clock_.time + delay, Ref<Object>(&c), true});
}

void Engine::destroyDue() {
    if (destroys_.empty()) return;
    // Borrowed for the call: a destroy hook may destroy more, which waits for the next frame.
    std::vector<PendingDestroy> due = std::move(dueDestroys_);
    due.clear();
    for (auto it = destroys_.begin(); it != destroys_.end();) {
        if (it->due <= clock_.time) {
            due.push_back(std::move(*it));
            it = destroys_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) {
        Object* o = d.target.get();
        // The target may already be gone, for example when it was asked for twice or went with its
        // parent earlier in this loop.
        if (!o) continue;
        if (d.isComponent)
            destroyComponentNow(*static_cast<Component*>(o));
        else
            destroyNow(*static_cast<SceneObject*>(o));
    }
    due.clear();
    dueDestroys_ = std::move(due);
}

// Works in passes over the whole tree: onDisable for what was live, then onDestroy, then the
// destroyed marks, then unlinking and release. A hook can thus still reach the other objects of
// the tree, as none is freed before the hooks have run.
void Engine::destroyNow(SceneObject& o, bool detach) {
    Scene& scene = o.scene();
    ++SceneObject::treeGeneration;
    std::vector<SceneObject*> tree;
    bool tagged = false;
    o.visitMutable([&](SceneObject& x) {
        tree.push_back(&x);
        tagged = tagged || !x.tag.untagged();
    });
    if (tagged) Tag::touch();
    // In a scene that is not running, objects go without onDisable or onDestroy.
    bool hooks = scene.running_;
    if (hooks && o.live_) {
        for (auto* x : tree)
            if (x->live_) {
                x->live_ = false;
                objectStoppedLive(*x);
            }
    }
    for (auto* x : tree) {
        x->live_ = false;
        x->pendingDestroy_ = true;
        for (auto& c : x->components_) {
            stopSequences(*c, {});
            // pendingStart_ holds raw pointers, so a component left in it would be used by
            // startPending after it is freed.
            forgetPendingStart(*c);
            // onDestroy pairs with onCreate: a component on an object that was never live gets
            // neither.
            if (hooks && c->created_) guard(c.get(), "onDestroy", [&] { c->onDestroy(); });
        }
    }
    for (auto* x : tree) {
        x->markDestroyed();
        x->transform_.markDestroyed();
        for (auto& c : x->components_) c->markDestroyed();
    }
    if (!detach) return;  // the whole scene goes at once
    if (Transform* p = o.transform_.parent()) {
        // The parent's child list holds plain pointers to transforms, so this one must leave it
        // before the memory goes.
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o.transform_), sib.end());
    } else {
        scene.removeRoot(&o);
    }
    // Memory goes last, children before parents, so no destructor sees a freed parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) scene.release(*it).reset();
}

void Engine::destroyComponentNow(Component& c) {
    // Taken first, because erasing the component from the list below frees it and c can no longer
    // be used.
    SceneObject& o = *c.object_;
    // Makes the class memos search again; their raw pointers may include this component.
    ++SceneObject::treeGeneration;
    stopSequences(c, {});
    forgetPendingStart(c);
    if (c.enabledHookRan_) {
        c.enabledHookRan_ = false;
        guard(&c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.created_) guard(&c, "onDestroy", [&] { c.onDestroy(); });
    c.markDestroyed();
    auto& list = o.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
    o.scene_->markDirty();
}

void Engine::forgetPendingStart(Component& c) {
    if (!c.pendingStart_) return;
    c.pendingStart_ = false;
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c), pendingStart_.end());
}

void Engine::keepAcrossLoads(SceneObject& o) {
    // The whole tree moves, even when a child is passed, so a kept object brings its root and
    // siblings along.
    SceneObject* root = &o.transform_.root()->object();
    Scene& from = root->scene();
    if (&from == persistent_.get()) return;
    from.removeRoot(root);
    from.moveTree(*root, *persistent_);
    persistent_->addRoot(root);
}

// ---- look-ups -----------------------------------------------------------------------------------

SceneObject* Engine::find(std::string_view name) const {
    if (auto o = active_->find(name)) return o;
    return persistent_->find(name);
}

// Components look the player up by tag every frame; the answer holds until the tree changes.
SceneObject* Engine::findWithTag(std::string_view tag) const {
    for (TagMemo& m : tagMemo_)
        if (m.tag == tag) {
            // A remembered miss counts as an answer too. A found object is also compared by tag
            // before it is returned.
            if (m.generation == Tag::generation() && (!m.found || m.found->tag == tag)) return m.found.get();
            m.found = findWithTagNow(tag);
            m.generation = Tag::generation();
            return m.found.get();
        }
    SceneObject* found = findWithTagNow(tag);
    // The first 16 different tags get a slot and nothing here evicts them; later tags are searched
    // for on each call.
    if (tagMemo_.size() < kTagMemoSize)
        tagMemo_.push_back({std::string(tag), Ref<SceneObject>(found), Tag::generation()});
    return found;
}

SceneObject* Engine::findWithTagNow(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachLive([&](SceneObject& o) {
        // The walk cannot stop early, so the test on found keeps the first match; the active scene
        // is visited before the persistent one.
        if (!found && o.tag == tag) found = &o;
    });
    return found;
}

// The enemies and pickups are listed by tag every few frames; the list holds until the tree changes.
std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    for (TagListMemo& m : tagListMemo_)
        if (m.tag == tag) {
            // The generation reveals new objects, which the list itself cannot show; tagListHolds
            // checks those already listed.
            if (m.generation != Tag::generation() || !tagListHolds(m)) {
                m.found = findObjectsWithTagNow(tag);
                m.generation = Tag::generation();
            }
            // The caller gets its own list of pointers, so a change to the memo does not disturb a
            // loop over it.
            std::vector<SceneObject*> out;
            out.reserve(m.found.size());
            for (const Ref<SceneObject>& o : m.found) out.push_back(o.get());
            return out;
        }
    std::vector<Ref<SceneObject>> found = findObjectsWithTagNow(tag);
    std::vector<SceneObject*> out;
    out.reserve(found.size());
    for (const Ref<SceneObject>& o : found) out.push_back(o.get());
    if (tagListMemo_.size() < kTagMemoSize)
        tagListMemo_.push_back({std::string(tag), std::move(found), Tag::generation()});
    return out;
}

// One entry that is gone, inactive, about to be destroyed or tagged otherwise makes the caller
// rebuild the whole list.
bool Engine::tagListHolds(const TagListMemo& m) {
    for (const Ref<SceneObject>& r : m.found) {
        const SceneObject* o = r.get();
        if (!o || !o->isLive() || o->pendingDestroy() || o->tag != m.tag) return false;
    }
    return true;
}

std::vector<Ref<SceneObject>> Engine::findObjectsWithTagNow(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    forEachLive([&](SceneObject& o) {
        if (o.tag == tag) out.emplace_back(&o);
    });
    return out;
}

// Controllers are reached by class name every frame; the answer holds until the tree changes.
std::vector<Component*> Engine::findComponentsByClass(std::string_view className, bool liveOnly) const {
    for (ClassMemo& m : classMemo_)
        if (m.liveOnly == liveOnly && m.className == className) {
            // Must be compared before the stored pointers are used, since a component in the list
            // may have been freed. An empty result is remembered like the others.
            if (m.generation != SceneObject::treeGeneration) {
                m.found = findComponentsByClassNow(className, liveOnly);
                m.generation = SceneObject::treeGeneration;
            }
            return m.found;
        }
    std::vector<Component*> out = findComponentsByClassNow(className, liveOnly);
    if (classMemo_.size() < kClassMemoSize)
        classMemo_.push_back({std::string(className), liveOnly, out, SceneObject::treeGeneration});
    return out;
}

std::vector<Component*> Engine::findComponentsByClassNow(std::string_view className, bool liveOnly) const {
    std::vector<Component*> out;
    for (Scene* s : {active_.get(), persistent_.get()})
        s->visit([&](const SceneObject& o) {
            // Objects awaiting destruction are left out even when inactive ones are wanted.
            // Disabled components are included, unlike in findObjectsOfType.
            if (o.pendingDestroy() || (liveOnly && !o.isLive())) return;
            for (auto& c : o.components())
                if (c->classInfo().isA(className)) out.push_back(c.get());
        });
    return out;
}

bool Engine::hasSystem(const EngineSystem* s) const {
    return std::find(systems_.begin(), systems_.end(), s) != systems_.end();
}

void Engine::removeSystem(EngineSystem* s) {
    // Drops the pointer without deleting the system; one that is not in the list changes nothing.
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Engine::quit() {
    // Just a request: the current frame carries on, and whoever drives step has to ask
    // quitRequested.
    quitRequested_ = true;
    SaveStore::current().flush();
}

}  // namespace fo

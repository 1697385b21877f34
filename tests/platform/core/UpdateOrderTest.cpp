// The update order is kept between frames and changed where the tree changed; after every kind of
// change it must equal the order a walk of the whole tree gives.
#include <functional>

#include "CoreFixture.h"

namespace fo::test {
namespace {

struct Quiet : Component {
    FO_COMPONENT(Quiet, Component)
};
struct LateOnly : Component {
    FO_COMPONENT(LateOnly, Component)
public:
    void onLateUpdate() override {}
};
struct Stepper : Component {
    FO_COMPONENT(Stepper, Component)
public:
    void onUpdate() override {}
    void onFixedUpdate() override {}
};
FO_DEFINE(Quiet)
FO_DEFINE(LateOnly)
FO_DEFINE(Stepper)

// The order as a fresh walk of the scene builds it: roots in order, each tree pre-order, live
// objects and enabled components that run the hook.
std::vector<Component*> walked(const Scene& s, Component::FrameHook hook) {
    std::vector<Component*> out;
    s.visitLive([&](const SceneObject& o) {
        for (auto& c : o.components())
            if (c->enabled() && c->runsHook(hook)) out.push_back(c.get());
    });
    return out;
}

// A level-like scene: three rooted trees with hooks, a crate with none between them, a template.
struct World {
    SceneObject *a, *a1, *a2, *b, *b1, *crate, *c, *tmpl;
};

World build(Engine& engine) {
    World w{};
    auto make = [&](const char* name, SceneObject* parent) -> SceneObject& {
        SceneObject& o = engine.createObject(name, parent);
        o.addComponent<Tracer>();
        return o;
    };
    w.a = &make("A", nullptr);
    w.a1 = &make("A1", w.a);
    w.a2 = &make("A2", w.a);
    w.a2->addComponent<LateOnly>();
    w.crate = &engine.createObject("Crate");
    w.crate->addComponent<Quiet>();
    w.b = &make("B", nullptr);
    w.b1 = &make("B1", w.b);
    w.b1->addComponent<Stepper>();
    w.c = &make("C", nullptr);
    w.tmpl = &make("Template", nullptr);
    engine.createObject("Part", w.tmpl).addComponent<Stepper>();
    w.tmpl->setActive(false);
    return w;
}

using UpdateOrder = CoreTest;

TEST_F(UpdateOrder, AfterEveryKindOfChangeEqualsAWalkOfTheWholeTree) {
    struct Case {
        const char* what;
        std::function<void(Engine&, World&)> change;
    };
    const std::vector<Case> cases = {
        {"a root made", [](Engine& e, World&) { e.createObject("New").addComponent<Tracer>(); }},
        {"a child made deep in the first tree",
         [](Engine& e, World& w) { e.createObject("Deep", w.a1).addComponent<Stepper>(); }},
        {"a root destroyed", [](Engine& e, World& w) { e.destroy(*w.b); }},
        {"a child destroyed", [](Engine& e, World& w) { e.destroy(*w.a1); }},
        {"a tree switched off", [](Engine&, World& w) { w.a->setActive(false); }},
        {"a tree switched off and on",
         [](Engine&, World& w) {
             w.a->setActive(false);
             w.a->setActive(true);
         }},
        {"a component switched off",
         [](Engine&, World& w) { w.b1->getComponent<Stepper>()->setEnabled(false); }},
        {"a child moved to a later tree",
         [](Engine&, World& w) { w.a1->transform().setParent(&w.c->transform()); }},
        {"a child moved to an earlier tree",
         [](Engine&, World& w) { w.b1->transform().setParent(&w.a2->transform()); }},
        {"a child made a root", [](Engine&, World& w) { w.a2->transform().setParent(nullptr); }},
        {"a root moved under another",
         [](Engine&, World& w) { w.c->transform().setParent(&w.a->transform()); }},
        {"a root without hooks gains one", [](Engine&, World& w) { w.crate->addComponent<Stepper>(); }},
        {"a copy made and switched on",
         [](Engine& e, World& w) { e.instantiate(*w.tmpl, {}, Quat::identity()).setActive(true); }},
        {"a component destroyed", [](Engine& e, World& w) { e.destroy(*w.a2->getComponent<LateOnly>()); }},
        {"a root kept across loads", [](Engine& e, World& w) { e.keepAcrossLoads(*w.b); }},
    };
    const Component::FrameHook hooks[] = {Component::kUpdateHook, Component::kLateUpdateHook,
                                          Component::kFixedUpdateHook};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& scene = engine.replaceWithEmptyScene("Order");
        World w = build(engine);
        engine.runScene(scene);
        frames(2);
        c.change(engine, w);
        frames(2);  // the change is worked in, and the order used, at least once
        for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
            for (Component::FrameHook h : hooks)
                EXPECT_EQ(s->updateOrder(h), walked(*s, h)) << "hook " << int(h);
        // A second change on top of the first, in the same frame, is worked in as well.
        engine.createObject("After").addComponent<Stepper>();
        w.c->setActive(false);
        frames(1);
        for (Component::FrameHook h : hooks) EXPECT_EQ(scene.updateOrder(h), walked(scene, h));
    }
}

}  // namespace
}  // namespace fo::test

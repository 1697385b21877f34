/*
 * Checks when components get their hooks, and how look-ups and references keep up as objects are
 * switched, moved, copied and destroyed. Tests build a small tree, change it, step frames and then
 * read the trace or the objects. Create and enable run at once when an object goes live, while
 * start, update and late update need a frame, so the trace is cleared in between where just one
 * phase matters.
 */
#include "CoreFixture.h"

namespace fo::test {
namespace {

using Lifecycle = CoreTest;

TEST_F(Lifecycle, CreationEnableThenStartBeforeFirstUpdateInTreeOrder) {
    SceneObject& a = make("A");
    make("A1", &a);
    make("B");
    // No frame has run yet: each object is created and enabled inside its own make call, so the
    // two hooks come in pairs.
    EXPECT_EQ(trace(), (std::vector<std::string>{"A.create", "A.enable", "A1.create", "A1.enable", "B.create",
                                                 "B.enable"}));
    trace().clear();
    frames(1);
    // Each phase passes over the whole tree, parents before children, before the next one begins.
    // A component can therefore count on the others having started by its first update.
    EXPECT_EQ(trace(), (std::vector<std::string>{"A.start", "A1.start", "B.start", "A.update", "A1.update",
                                                 "B.update", "A.late", "A1.late", "B.late"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    SceneObject& a = make("A");
    SceneObject& child = make("C", &a);
    frames(1);
    trace().clear();
    a.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child keeps its own flag and is off just through its parent, which is why switching the
    // parent on again is enough to enable it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(trace(), (std::vector<std::string>{"A.disable", "C.disable"}));
    trace().clear();
    frames(2);
    EXPECT_TRUE(trace().empty());
    a.setActive(true);
    EXPECT_EQ(trace(), (std::vector<std::string>{"A.enable", "C.enable"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnlyWhenFirstLive) {
    SceneObject& parent = engine.createObject("P");
    parent.setActive(false);
    // Under an inactive parent not even create runs; it waits until the object first goes live,
    // and later switches do not repeat it.
    make("X", &parent);
    EXPECT_TRUE(trace().empty());
    parent.setActive(true);
    EXPECT_EQ(trace(), (std::vector<std::string>{"X.create", "X.enable"}));
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "X.create"), 1);
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNeitherEnabledNorStarted) {
    SceneObject& o = engine.createObject("D");
    // The object is off while the component's own flag is cleared; on a live object create and
    // enable would both have run inside addComponent.
    o.setActive(false);
    auto& t = o.addComponent<Tracer>();
    t.setEnabled(false);
    o.setActive(true);
    frames(2);
    // Create depends on the object being live, enable and start on the component being enabled
    // too, so two frames add nothing here.
    EXPECT_EQ(trace(), std::vector<std::string>{"D.create"});
    t.setEnabled(true);
    frames(1);
    EXPECT_EQ(trace(), (std::vector<std::string>{"D.create", "D.enable", "D.start", "D.update", "D.late"}));
}

TEST_F(Lifecycle, RefsReadEmptyAfterDestroyAtTheEndOfTheFrame) {
    SceneObject& o = make("Gone");
    make("Child", &o);
    Ref<SceneObject> ref(o);
    Ref<Tracer> comp(o.getComponent<Tracer>());
    Ref<Transform> tr(&o.transform());
    frames(1);
    engine.destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    // Look-ups drop the object as soon as destroy is called, although references to it still hold.
    EXPECT_EQ(engine.find("Gone"), nullptr);
    frames(1);
    // The component, the transform and the child go with the object, and a Ref to any of them
    // reads empty instead of dangling.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    EXPECT_EQ(engine.find("Child"), nullptr);
    EXPECT_NE(std::find(trace().begin(), trace().end(), "Child.destroy"), trace().end());
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    SceneObject& o = make("Later");
    Ref<SceneObject> ref(o);
    engine.destroy(o, 0.5);
    // 20 frames are 0.33 s, short of the half second; 15 more make 0.58 s.
    frames(20);
    EXPECT_TRUE(ref);
    frames(15);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, CopyRemapsReferencesInsideTheCopiedTree) {
    SceneObject& outside = engine.createObject("Outside");
    SceneObject& tpl = make("Template");
    SceneObject& part = make("Part", &tpl);
    auto* t = tpl.getComponent<Tracer>();
    t->other = Ref<SceneObject>(part);
    // One reference points inside the copied tree and one outside it. The first has to lead to the
    // copy's own part, the second has to stay as it is.
    t->others = {Ref<SceneObject>(part), Ref<SceneObject>(outside)};
    tpl.setActive(false);

    SceneObject& copy = engine.instantiate(tpl, {1, 2, 3}, Quat{});
    EXPECT_FALSE(copy.activeSelf());  // copies keep the template's own flag
    copy.setActive(true);
    auto* c = copy.getComponent<Tracer>();
    ASSERT_NE(c, nullptr);
    SceneObject* copiedPart = copy.findChild("Part");
    ASSERT_NE(copiedPart, nullptr);
    EXPECT_NE(copiedPart, &part);
    EXPECT_EQ(c->other.get(), copiedPart);
    EXPECT_EQ(c->others.at(0).get(), copiedPart);
    EXPECT_EQ(c->others.at(1).get(), &outside);
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    // Copying must not touch the template: its reference still leads to its own part.
    EXPECT_EQ(t->other.get(), &part);
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneSwitch) {
    engine.setBuildList({{"One", [](Scene& s) { s.createObject("InOne"); }},
                         {"Two", [](Scene& s) { s.createObject("InTwo"); }}});
    ASSERT_TRUE(engine.switchSceneNow(0));
    SceneObject& keeper = make("Keeper");
    // Objects belong to the running scene and go with it, as InOne does; this call takes the
    // keeper out of that rule.
    engine.keepAcrossLoads(keeper);
    engine.loadScene("Two");
    // The checks wait a frame, by the end of which the requested switch has to be done.
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Two");
    EXPECT_NE(engine.find("Keeper"), nullptr);
    EXPECT_EQ(engine.find("InOne"), nullptr);
    EXPECT_NE(engine.find("InTwo"), nullptr);
}

TEST_F(Lifecycle, LookUpsByNameTagAndType) {
    SceneObject& a = make("Alpha");
    a.tag = "Enemy";
    SceneObject& b = make("Beta", &a);
    b.tag = "Enemy";
    EXPECT_EQ(engine.find("Alpha"), &a);
    EXPECT_EQ(engine.find("Alpha/Beta"), &b);
    // Two objects carry the tag, and the one higher in the tree is returned.
    EXPECT_EQ(engine.findWithTag("Enemy"), &a);
    EXPECT_EQ(engine.findObjectsWithTag("Enemy").size(), 2u);
    EXPECT_EQ(engine.findObjectsOfType<Tracer>().size(), 2u);
    // Searches up and down the tree begin at the object itself: the child finds its own tracer
    // before its parent's, and the parent counts among its children's two.
    EXPECT_EQ(b.getComponentInParent<Tracer>(), b.getComponent<Tracer>());
    EXPECT_EQ(a.getComponentsInChildren<Tracer>().size(), 2u);
    b.setActive(false);
    EXPECT_EQ(engine.find("Beta"), nullptr);
    EXPECT_EQ(engine.findObjectsOfType<Tracer>().size(), 1u);
}

// Look-ups remember their answers; every change of the tree must show in the next one.
TEST_F(Lifecycle, RememberedLookUpsFollowEveryChangeOfTheTree) {
    // Asking before there is a match leaves an empty answer to be remembered, which the object
    // made next has to displace.
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    EXPECT_TRUE(engine.findComponentsByClass("Tracer").empty());
    SceneObject& late = make("Late");
    late.tag = "Player";
    late.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    late.setActive(true);
    EXPECT_EQ(engine.findWithTag("Player"), &late);
    ASSERT_EQ(engine.findComponentsByClass("Tracer").size(), 1u);

    SceneObject& holder = make("Holder");
    holder.setActive(false);
    SceneObject& moved = make("Moved");
    moved.tag = "Player";
    moved.transform().setParent(&holder.transform());
    EXPECT_EQ(engine.findWithTag("Player"), &late);
    engine.destroy(late);
    // Late is out at once, before the frame ends. Moved is active by its own flag but hangs under
    // an inactive holder, so it does not count until the holder is switched on.
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    holder.setActive(true);
    EXPECT_EQ(engine.findWithTag("Player"), &moved);
    frames(1);
    moved.addComponent<Tracer>();
    // One tracer on Holder and two on Moved; the one on Late was destroyed with its object at the
    // end of the frame.
    EXPECT_EQ(engine.findComponentsByClass("Tracer").size(), 3u);
}

// A component whose class leaves a frame hook empty leaves that hook's list; one switched on
// later joins the update again.
TEST_F(Lifecycle, FrameHookListsFollowEnabledSwitchesAndEmptyHooks) {
    struct Quiet : Component {};
    SceneObject& o = make("Mixed");
    o.addComponent<Quiet>();
    Tracer& t = *o.getComponent<Tracer>();
    frames(2);
    EXPECT_EQ(t.updates, 2);
    t.setEnabled(false);
    frames(2);
    t.setEnabled(true);
    frames(3);
    // Two updates before the switch, none in the two frames while disabled, three after it.
    EXPECT_EQ(t.updates, 5);
    EXPECT_FALSE(o.getComponent<Quiet>()->runsHook(Component::kUpdateHook));
    EXPECT_TRUE(t.runsHook(Component::kUpdateHook));
}

TEST_F(Lifecycle, FaultInAHookIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Tracer {
        void onUpdate() override { throw FaultError("broken"); }
    };
    // Made before Good, so its fault comes earlier in the same update pass; Good's one update
    // shows that the pass was not cut short.
    engine.createObject("Bad").addComponent<Faulty>();
    SceneObject& good = make("Good");
    frames(1);
    EXPECT_EQ(good.getComponent<Tracer>()->updates, 1);
    EXPECT_TRUE(Log::contains("object \"Bad\""));
    EXPECT_TRUE(Log::contains("operation onUpdate: broken"));
}

}  // namespace
}  // namespace fo::test

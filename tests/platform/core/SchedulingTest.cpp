/*
 * Checks work that the engine runs over time: delayed calls by name, coroutine sequences, scene
 * loads and the clock, along with operations and messages reached by name. Tests start the work on
 * a tracer, step frames of 1/60 second and count how often it ran. A delayed call outlasts
 * deactivation of its object, while a sequence is dropped by it. Setting the time scale to 0
 * separates waits on scaled time from waits on real time. Unknown names and faults do not reach
 * the caller as exceptions but go to the log.
 */
#include "CoreFixture.h"

namespace fo::test {
namespace {

using Scheduling = CoreTest;

// Loops until it is stopped from outside. It counts before it waits, so the count is 1 right after
// the start and grows by one for each wait that ends. The counter is held by reference and has to
// live as long as the sequence may be resumed.
Sequence countSteps(int& steps, double wait, bool real = false) {
    for (;;) {
        ++steps;
        if (real)
            co_await waitRealSeconds(wait);
        else
            co_await waitSeconds(wait);
    }
}

TEST_F(Scheduling, DeferredCallWaitsWhileTimeIsFrozenAndSurvivesDeactivation) {
    SceneObject& o = make("Caller");
    auto* t = o.getComponent<Tracer>();
    t->invoke("Ping", 0.5);
    EXPECT_TRUE(t->isInvoking("Ping"));
    engine.clock().timeScale = 0;
    // Two seconds of real time but none of scaled time, so the half-second call does not come due.
    frames(120);
    EXPECT_EQ(t->calls, 0);
    engine.clock().timeScale = 1;
    o.setActive(false);
    // 31 frames are just over 0.5 s; exactly 30 would hang on how the sum of the frame times
    // rounds.
    frames(31);
    EXPECT_EQ(t->calls, 1);
    EXPECT_FALSE(t->isInvoking("Ping"));
}

TEST_F(Scheduling, CancelledAndUnknownDeferredCallsDoNothing) {
    auto* t = make("Caller").getComponent<Tracer>();
    t->invoke("Ping", 0.1);
    t->invoke("Ping", 0.2);
    // One cancel removes both pending calls of that name.
    t->cancelInvoke("Ping");
    t->invoke("NoSuchThing", 0.1);
    frames(30);
    EXPECT_EQ(t->calls, 0);
    EXPECT_TRUE(Log::contains("no operation \"NoSuchThing\""));
}

TEST_F(Scheduling, DeferredCallDiesWithItsObject) {
    SceneObject& o = make("Doomed");
    o.getComponent<Tracer>()->invoke("Ping", 0.1);
    engine.destroy(o);
    // The call was due after about 6 frames, but its object is gone at the end of the first.
    frames(30);
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "Doomed.Ping"), 0);
}

TEST_F(Scheduling, ZeroSecondWaitResumesOnTheNextFrame) {
    auto* t = make("Seq").getComponent<Tracer>();
    int steps = 0;
    t->startSequence("Count", countSteps(steps, 0));
    EXPECT_EQ(steps, 1);  // runs at once up to its first wait
    // A wait of zero still gives up the rest of the frame. If it went on at once, the endless loop
    // would never hand control back.
    frames(1);
    EXPECT_EQ(steps, 2);
    frames(3);
    EXPECT_EQ(steps, 5);
}

TEST_F(Scheduling, ScaledWaitsHoldWhilePausedRealWaitsDoNot) {
    auto* t = make("Seq").getComponent<Tracer>();
    int scaled = 0, real = 0;
    t->startSequence("Scaled", countSteps(scaled, 0.5));
    t->startSequence("Real", countSteps(real, 0.5, true));
    engine.clock().timeScale = 0;
    // 61 frames are just over one real second, which ends two half-second waits: 1 + 2 = 3. The
    // scaled wait never ends, so that count stays at its first step.
    frames(61);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 3);
}

TEST_F(Scheduling, SequencesStopByNameAndWhenTheObjectStopsBeingLive) {
    SceneObject& o = make("Seq");
    auto* t = o.getComponent<Tracer>();
    int a = 0, b = 0;
    t->startSequence("A", countSteps(a, 0));
    t->startSequence("B", countSteps(b, 0));
    t->stopSequence("A");
    frames(2);
    EXPECT_EQ(a, 1);
    // One step at the start and one in each of the two frames; A had its first step before it was
    // stopped.
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(t->isRunningSequence("B"));
    // Switching off and on between two frames is enough to drop the sequence, and going live again
    // does not bring it back.
    o.setActive(false);
    o.setActive(true);
    frames(2);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(t->isRunningSequence("B"));
    EXPECT_EQ(engine.runningSequenceCount(), 0u);
}

TEST_F(Scheduling, NestedSequenceAndWaitUntil) {
    auto* t = make("Seq").getComponent<Tracer>();
    bool open = false;
    std::vector<int> log;
    // A coroutine lambda reads its captures through the lambda object, so inner and outer must be
    // named variables that outlive the sequence; a temporary would leave the captures dangling
    // after the first wait.
    auto inner = [&]() -> Sequence {
        log.push_back(1);
        co_await waitUntil([&] { return open; });
        log.push_back(2);
    };
    auto outer = [&]() -> Sequence {
        co_await inner();
        log.push_back(3);
        co_await nextFrame();
        log.push_back(4);
    };
    t->startSequence("Outer", outer());
    frames(5);
    EXPECT_EQ(log, std::vector<int>{1});
    open = true;
    // One frame carries it past the condition, through the end of inner and on in outer up to
    // nextFrame: returning from a nested sequence costs no frame of its own.
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(t->isRunningSequence("Outer"));
}

TEST_F(Scheduling, ASequenceMayStopItselfAndAFaultInsideIsLogged) {
    auto* t = make("Seq").getComponent<Tracer>();
    int after = 0;
    auto selfStop = [&]() -> Sequence {
        // Called from inside the running sequence, before its first wait. The code goes on as far
        // as that wait and is not resumed after it, so the counter stays at 0.
        t->stopSequence("Self");
        co_await nextFrame();
        ++after;
    };
    auto faulty = [&]() -> Sequence {
        co_await nextFrame();
        throw FaultError("sequence broke");
    };
    t->startSequence("Self", selfStop());
    t->startSequence("Faulty", faulty());
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(Log::contains("operation Faulty: sequence broke"));
    // A sequence that ends by a fault is taken off the list like one that was stopped.
    EXPECT_EQ(engine.runningSequenceCount(), 0u);
}

TEST_F(Scheduling, NamedOperationsAndFieldsThroughTheTable) {
    auto* t = make("Named").getComponent<Tracer>();
    std::vector<Value> args{3, 1.5f};
    EXPECT_TRUE(t->call("Add", args));
    EXPECT_EQ(t->calls, 4);
    EXPECT_FALSE(t->call("Missing"));
    EXPECT_TRUE(Log::contains("has no operation \"Missing\""));
    EXPECT_FALSE(t->call("Boom"));
    EXPECT_TRUE(Log::contains("operation Boom: boom"));
    // A string does not convert to the int parameter, so the call is refused and returns false.
    std::vector<Value> wrong{std::string("x"), 1};
    EXPECT_FALSE(t->call("Add", wrong));

    const FieldInfo* f = t->classInfo().field("updates");
    ASSERT_NE(f, nullptr);
    // A plain field is written through its address, while "enabled" goes through a setter. The
    // tracer does not register "enabled" itself, so the look-up also covers its base class.
    EXPECT_TRUE(f->type->set(f->addr(static_cast<Object*>(t)), Value(7)));
    EXPECT_EQ(t->updates, 7);
    const FieldInfo* en = t->classInfo().field("enabled");
    ASSERT_NE(en, nullptr);
    EXPECT_TRUE(en->propSet(static_cast<Object*>(t), Value(false)));
    EXPECT_FALSE(t->enabled());
    EXPECT_NE(ClassRegistry::find("Tracer"), nullptr);
}

TEST_F(Scheduling, MessagesReachEveryReceiverAndNeedNone) {
    SceneObject& parent = make("Parent");
    SceneObject& child = make("Child", &parent);
    child.sendMessageUpwards("Ping");
    child.sendMessage("NobodyHasThis");
    // An upward message begins at the sender's own object, so parent and child each count one. A
    // message that nobody handles is not an error and leaves no line.
    EXPECT_EQ(parent.getComponent<Tracer>()->calls, 1);
    EXPECT_EQ(child.getComponent<Tracer>()->calls, 1);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(Scheduling, AsyncLoadRisesToNinetyPercentThenActivates) {
    engine.setBuildList({{"Start", {}}, {"Next", [](Scene& s) { s.createObject("Arrived"); }}});
    engine.switchSceneNow(0);
    auto load = engine.loadSceneAsync(1);
    float last = 0;
    int frameCount = 0;
    // The cap on frames keeps a load that never finishes from hanging the test.
    while (!load->isDone && frameCount < 100) {
        frames(1);
        ++frameCount;
        if (!load->isDone) {
            // Progress may stand still but not fall, and stays at or below 0.9 until the scene is
            // active; 1 is seen together with isDone.
            EXPECT_GE(load->progress, last);
            EXPECT_LE(load->progress, 0.9f);
            last = load->progress;
        }
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_GT(frameCount, 2);
    EXPECT_FLOAT_EQ(load->progress, 1.f);
    EXPECT_EQ(engine.activeBuildIndex(), 1);
    EXPECT_NE(engine.find("Arrived"), nullptr);
}

TEST_F(Scheduling, UnknownScenesAreLoggedAndTheSceneStays) {
    engine.setBuildList({{"Only", {}}});
    engine.switchSceneNow(0);
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_FALSE(engine.loadScene(5));
    // A refused load still returns an object, so the caller can read its failed flag without
    // testing for null.
    EXPECT_TRUE(engine.loadSceneAsync(-1)->failed);
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Only");
    EXPECT_TRUE(Log::contains("\"Nowhere\" is not in the build"));
}

TEST_F(Scheduling, ClockScalesClampsAndStepsPhysics) {
    struct Physics : Tracer {
        int steps = 0;
        void onFixedUpdate() override { ++steps; }
    };
    auto& p = engine.createObject("P").addComponent<Physics>();
    frames(1);
    engine.clock().timeScale = 0.5f;
    frames(60);
    // One frame at full speed and 60 at half speed: 1/60 + 0.5 s of scaled time against 61/60 s of
    // real time.
    EXPECT_NEAR(engine.clock().time, 1 / 60.0 + 0.5, 1e-5);
    EXPECT_NEAR(engine.clock().unscaledTime, 61 / 60.0, 1e-5);
    // Physics steps follow scaled time, about 0.52 s here; the margin of one allows for where the
    // last step falls.
    EXPECT_NEAR(p.steps, 25, 1);
    // A frame of 5 s is cut to a third of a second and still counts as one: 1 + 60 + 1 = 62.
    engine.step(5.0);
    EXPECT_NEAR(engine.clock().unscaledDeltaTime, 1 / 3.0, 1e-6);
    EXPECT_EQ(engine.clock().frameCount, 62u);
}

}  // namespace
}  // namespace fo::test

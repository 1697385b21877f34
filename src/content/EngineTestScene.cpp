/*
 * Builds a small scene of plain shapes around one Probe, whose operations call on engine services
 * and leave results in public fields that can be read afterwards. Direct calls change counters,
 * links, the time scale or saved values at once, while onUpdate samples touch input and the
 * progress of a running load. Timed work goes through the engine by name, as a delayed call or a
 * sequence.
 */
#include "content/EngineTestScene.h"

#include "platform/ads/AdSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/store/SaveStore.h"
#include "platform/touch/TouchInput.h"
#include "state/Tags.h"

namespace fo::content {

FO_DEFINE(Probe, FO_FIELD(counter), FO_FIELD(ticks), FO_FIELD(speed), FO_FIELD(label), FO_FIELD(flag),
          FO_FIELD(offset), FO_FIELD(tint), FO_FIELD(partner), FO_FIELD(crates), FO_FIELD(crateTemplate),
          FO_FIELD(updates), FO_FIELD(fireFrames), FO_FIELD(fireDowns), FO_FIELD(moveY),
          FO_FIELD(loadProgress), FO_FIELD(loadDone), FO_FIELD(adsRewarded), FO_FIELD(adsInterstitial),
          FO_FIELD(adsLatency), FO_FIELD(today), FO_FIELD(roll), FO_STATIC(launches), FO_OP(Ping), FO_OP(Add),
          FO_OP(SetLabel), FO_OP(Link), FO_OP(PingLater), FO_OP(StartCount), FO_OP(StopCount), FO_OP(Freeze),
          FO_OP(Unfreeze), FO_OP(LoadAsync), FO_OP(Spawn), FO_OP(Boom), FO_OP(ReadAds), FO_OP(ReadDate),
          FO_OP(Roll), FO_OP(SaveCounter), FO_OP(LoadCounter), FO_STATIC_OP(Twice))

namespace {

// The switch has no default, so a value outside the four cases reaches the final return and
// callers still get a valid string.
const char* outcomeName(AdOutcome o) {
    switch (o) {
        case AdOutcome::Completed:
            return "completed";
        case AdOutcome::Skipped:
            return "skipped";
        case AdOutcome::ShowFailed:
            return "show-failed";
        case AdOutcome::LoadFailed:
            return "load-failed";
    }
    return "?";
}

}  // namespace

void Probe::onCreate() {
    ++launches;
}

// Holding "Fire" for three updates adds 3 to fireFrames but only 1 to fireDowns.
void Probe::onUpdate() {
    ++updates;
    const TouchInput& input = TouchInput::get();
    if (input.getButton("Fire")) ++fireFrames;
    if (input.getButtonDown("Fire")) ++fireDowns;
    moveY = input.getAxisRaw("Joystick Move Y");
    // Empty until LoadAsync has run; before that both load fields keep their initial values.
    if (load_) {
        loadProgress = load_->progress;
        loadDone = load_->isDone;
    }
}

void Probe::Ping() {
    ++counter;
    Log::line("probe: ping " + std::to_string(counter));
}

void Probe::Add(int n) {
    counter += n;
}
void Probe::SetLabel(std::string text) {
    label = std::move(text);
}
void Probe::Link(Ref<SceneObject> other) {
    partner = other;
}
void Probe::PingLater(float delay) {
    // The string must match the method's name, since the compiler does not check it.
    invoke("Ping", delay);
}
void Probe::StartCount() {
    // StopCount ends the sequence by this same key, so the two strings must stay equal.
    startSequence("Count", Count());
}
void Probe::StopCount() {
    stopSequence("Count");
}
void Probe::Freeze() {
    Engine::get().clock().timeScale = 0;
}
void Probe::Unfreeze() {
    // Sets normal speed outright; a scale other than 1 in force before Freeze is not restored.
    Engine::get().clock().timeScale = 1;
}
void Probe::LoadAsync(std::string scene) {
    load_ = Engine::get().loadSceneAsync(scene);
}

void Probe::Spawn() {
    // The offset is added in world axes, so turning the probe does not turn it: a probe at (3, 0,
    // 0) with the default offset puts the copy at (3, 1, 0).
    SceneObject& copy =
        Engine::get().instantiate(require(crateTemplate), object().transform().position() + offset, Quat{});
    // The template is kept inactive, so the copy is switched on explicitly.
    copy.setActive(true);
    crates.push_back(Ref<SceneObject>(&copy));
}

void Probe::Boom() {
    throw FaultError("the probe was told to fail");
}

void Probe::ReadAds() {
    adsRewarded = outcomeName(AdSettings::get().rewarded);
    adsInterstitial = outcomeName(AdSettings::get().interstitial);
    adsLatency = AdSettings::get().loadFrames;
}

void Probe::ReadDate() {
    today = WallClock::format(WallClock::now()).substr(0, 10);
}
void Probe::Roll() {
    roll = Random::range(0, 1000000);
}
void Probe::SaveCounter() {
    SaveStore::current().setInt("probe.counter", counter);
}
void Probe::LoadCounter() {
    // The fallback of -1 differs from a fresh counter's 0, though a counter that Add took down to
    // -1 saves the same value.
    counter = SaveStore::current().getInt("probe.counter", -1);
}

// Runs until stopped. The wait comes before the increment, so a run stopped within its first
// second adds nothing, and a restart goes on from the old ticks.
Sequence Probe::Count() {
    for (;;) {
        co_await waitSeconds(1);
        ++ticks;
    }
}

void buildEngineTestScene(Scene& s) {
    SceneObject& ground = s.createObject("Ground");
    ground.addComponent<Shape>(Shape::Kind::Plane, Vec3{20, 1, 20}, Color{0.3f, 0.5f, 0.3f, 1});

    SceneObject& partner = s.createObject("Partner");
    partner.tag = tags::kTarget;
    partner.transform().setPosition({2, 0, 0});
    partner.addComponent<Shape>(Shape::Kind::Sphere, Vec3{1, 1, 1}, Color{0, 0, 1, 1});

    SceneObject& crateTemplate = s.createObject("CrateTemplate");
    crateTemplate.tag = tags::kCrate;
    crateTemplate.addComponent<Shape>(Shape::Kind::Box, Vec3{1, 1, 1}, Color{0.6f, 0.4f, 0.2f, 1});
    crateTemplate.addComponent<DamageReceiver>().bodyRemoveDelay = 0;
    crateTemplate.setActive(false);

    SceneObject& probeObject = s.createObject("Probe");
    probeObject.tag = tags::kPlayer;
    probeObject.addComponent<Shape>(Shape::Kind::Capsule, Vec3{1, 2, 1}, Color{0.8f, 0.8f, 0.2f, 1});
    Probe& probe = probeObject.addComponent<Probe>();
    probe.crateTemplate = Ref<SceneObject>(&crateTemplate);
    for (int i = 0; i < 3; ++i) {
        SceneObject& crate = s.createObject("Crate" + std::to_string(i));
        crate.tag = tags::kCrate;
        // The crates stand in a row at x = -2, -4 and -6; the height of 0.5 is half a crate's, so
        // they rest on the ground.
        crate.transform().setPosition({-2.f - 2.f * static_cast<float>(i), 0.5f, 3});
        crate.addComponent<Shape>(Shape::Kind::Box, Vec3{1, 1, 1}, Color{0.6f, 0.4f, 0.2f, 1});
        crate.addComponent<DamageReceiver>().bodyRemoveDelay = 0;  // a kill breaks it at once
        probe.crates.push_back(Ref<SceneObject>(&crate));
    }
    SceneObject& arm = s.createObject("Arm", &probeObject);
    arm.transform().setLocalPosition({0.5f, 1, 0});
}

}  // namespace fo::content

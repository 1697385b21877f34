/*
 * Turns the steps a vehicle's collider spends in the zone into progress on a gauge. The progress
 * has no field of its own: it is the fill amount of the Foreground image, reset on entry, raised
 * on each stay step and reset again on leaving. A full gauge hides itself, plays the sound,
 * reports to the objective sequencer while loopcheck is set, and switches the zone off.
 */
#include "mission/ParksDetector.h"

#include "mission/ObjectivesHandler.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

namespace fo {

FO_DEFINE(ParksDetector, FO_FIELD(Background), FO_FIELD(Foreground), FO_FIELD(audioSource),
          FO_FIELD(carParkedAudio), FO_FIELD(loopcheck))

namespace {
constexpr const char* kVehicle = "parkcollider";
constexpr float kFillPerStep = 0.002f;

bool isVehicle(const Collider& c) {
    return c.object().name == kVehicle;
}

Image& gaugeImage(const Ref<SceneObject>& fg) {
    return require(Ref<Image>(require(fg, "the gauge's Foreground").getComponent<Image>()),
                   "the gauge image");
}
}  // namespace

void ParksDetector::onStart() {
    // Replaces whatever value the field held before the start.
    loopcheck = true;
}

float ParksDetector::fill() const {
    return gaugeImage(Foreground).fillAmount();
}

void ParksDetector::setFill(float f) {
    gaugeImage(Foreground).setFillAmount(f);
}

void ParksDetector::showGauge(bool on) {
    require(Foreground, "the gauge's Foreground").setActive(on);
    require(Background, "the gauge's Background").setActive(on);
}

void ParksDetector::onTriggerEnter(Collider& other) {
    if (!isVehicle(other)) return;
    Log::line("Parked" + other.object().name);
    showGauge(true);
    setFill(0);
}

void ParksDetector::onTriggerStay(Collider& other) {
    if (!isVehicle(other)) return;
    const float next = fill() + kFillPerStep;
    setFill(next);
    // The fill is kept within 0..1; a hair of slack lets 500 steps of 0.002 reach the top.
    if (next < 1 - 1e-4f) return;
    showGauge(false);
    AudioSource& src = require(audioSource, "the zone's audio source");
    src.playOneShot(carParkedAudio, 0.9f);
    if (loopcheck) require(ObjectivesHandler::instance, "the objective sequencer").Progressed();
    // Comes last: once the zone is inactive it gets no more stay steps, so one parking is not
    // counted twice.
    object().setActive(false);
}

void ParksDetector::onTriggerExit(Collider& other) {
    if (!isVehicle(other)) return;
    // Partial progress is lost: 300 steps reach 0.6, yet the next entry starts again from 0.
    setFill(0);
    showGauge(false);
}

}  // namespace fo

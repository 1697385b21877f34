/*
 * Takes an enemy vehicle from driving to stopped or destroyed. onStart sets a timer by the
 * object's name; when it ends, or a second after the player touches the vehicle on the jeep
 * mission, LoadingDelayFunction frees the crew and hides the body. Progressed reports the crew to
 * the ObjectivesHandler, throws the pieces and destroys the object. Both halt the vehicle first.
 */
#include "mission/JeepController.h"

#include <string_view>

#include "mission/ObjectivesHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/LevelManegs.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(JeepController, FO_FIELD(Enemies), FO_FIELD(Colliders), FO_FIELD(Jeep), FO_OP(LoadingDelayFunction),
          FO_OP(Progressed))

namespace {

// Seconds each named vehicle drives before its crew drops off.
struct Schedule {
    std::string_view name;
    double seconds;
};
constexpr Schedule kSchedules[] = {{"Car01", 23}, {"Car02", 25}, {"Car03", 14},
                                   {"Car04", 19}, {"Car05", 9},  {"Car06", 15}};

// The jeep mission, where running into a vehicle stops it.
constexpr int kJeepMission = 8;
constexpr double kDebrisLife = 2;

}  // namespace

void JeepController::onStart() {
    // A vehicle called "Car03" drops its crew after 14 seconds; one whose name is not in the table
    // gets no timer.
    for (const Schedule& s : kSchedules)
        if (object().name == s.name) {
            invoke("LoadingDelayFunction", s.seconds);
            return;
        }
}

void JeepController::halt() {
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    if (auto* ball = getComponent<SphereCollider>()) ball->setEnabled(false);
    if (auto* driver = getComponent<PathFollower>()) driver->stop();
}

void JeepController::onTriggerEnter(Collider& other) {
    if (other.object().tag != tags::kPlayer || LevelManegs::Levelindex != kJeepMission) return;
    halt();
    invoke("LoadingDelayFunction", 1);
}

// Can run twice for one vehicle, since a collision does not cancel the timer from onStart; the
// second run sets the same state again. Crew already destroyed are skipped.
void JeepController::LoadingDelayFunction() {
    halt();
    if (SceneObject* body = Jeep.get()) body->setActive(false);
    for (auto& e : Enemies)
        if (SceneObject* crew = e.get()) {
            // Detached so that the crew no longer move with the vehicle or share its fate.
            crew->transform().setParent(nullptr, true);
            crew->setActive(true);
        }
}

void JeepController::fling(SceneObject& piece, float spread) {
    piece.transform().setParent(nullptr, true);
    if (auto* box = piece.getComponent<BoxCollider>()) box->setEnabled(true);
    Rigidbody& body = piece.addComponent<Rigidbody>();
    body.useGravity = true;
    body.drag = 1;
    body.mass = 250;
    body.addForce(
        {Random::range(-spread, spread), Random::range(0.f, spread), Random::range(-spread, spread)},
        ForceMode::Impulse);
    Engine::get().destroy(piece, kDebrisLife);
}

void JeepController::Progressed() {
    halt();
    ObjectivesHandler& oh = require(ObjectivesHandler::instance, "the objective sequencer");
    for (auto& e : Enemies) {
        SceneObject* crew = e.get();
        if (!crew) continue;
        // A crew member shot dead after dropping off has been counted already.
        auto* hp = crew->getComponentInChildren<DamageReceiver>(true);
        // Crew without a DamageReceiver count as alive. With four aboard and one already dead,
        // three kills are reported and all four are destroyed.
        if (!hp || !hp->dead) oh.Progressed();
        Engine::get().destroy(*crew);
    }
    for (auto& c : Colliders)
        if (SceneObject* piece = c.get()) fling(*piece, 0.01f);
    if (SceneObject* body = Jeep.get()) {
        // The parts are listed first because fling detaches each one, which would change the
        // hierarchy while it is being walked.
        std::vector<SceneObject*> parts;
        body->visitMutable([&](SceneObject& o) { parts.push_back(&o); });
        for (SceneObject* part : parts) fling(*part, 2);
    }
    // Comes last: the pieces are detached by now, so they outlast the vehicle for their
    // kDebrisLife seconds.
    Engine::get().destroy(object());
}

}  // namespace fo

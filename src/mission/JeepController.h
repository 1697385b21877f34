#pragma once
// An enemy vehicle driving a waypoint path: after its time on the road (or when the player runs
// into it on the jeep mission, or a shot hits it) its crew jumps off; a blast tears it apart and
// takes the crew with it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class JeepController : public Component {
    FO_COMPONENT(JeepController, Component)
public:
    std::vector<Ref<SceneObject>> Enemies;    // the crew riding on it
    std::vector<Ref<SceneObject>> Colliders;  // debris thrown about when it blows up
    Ref<SceneObject> Jeep;                    // the body (may be absent)

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    // The crew drops off.
    void LoadingDelayFunction();
    // The vehicle is destroyed; every crew member counts as a kill.
    void Progressed();

private:
    void halt();
    static void fling(SceneObject& piece, float spread);
};

}  // namespace fo

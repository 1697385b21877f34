#pragma once
// The course of the level list's levels: the chosen soldier walks it to the chosen vehicle waiting
// at its end, past the level's mines; reaching the vehicle wins, falling dead loses. The back key
// pauses and resumes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

class playercontroller;

class LevelModeCourse : public Component {
    FO_COMPONENT(LevelModeCourse, Component)
public:
    Ref<playercontroller> walker;
    Ref<SceneObject> body;     // the soldier's visible body
    Ref<SceneObject> vehicle;  // the vehicle at the finish
    float finishRadius = 3;
    std::vector<Ref<SceneObject>> mines;  // the first 2 + 2 × level are laid
    Ref<Text> levelLabel;
    int level = 0;
    int character = 0;
    int vehicleIndex = 1;
    bool ended = false;
    bool paused = false;

    void onStart() override;
    void onUpdate() override;

    void PauseCourse();
    void ResumeCourse();
    void CourseFailed();

private:
    void dressSoldier();
    void dressVehicle();
    void finish();
};

}  // namespace fo

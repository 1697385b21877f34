#pragma once
// The lobby's daily reward calendar: a panel of sixteen days and a claim button, with its controller.
#include "platform/core/Scene.h"

namespace fo::content {

// Builds the calendar under `parent` (a canvas or a widget under one; none: a canvas of its own) and
// the lobby soldiers it alternates with. Returns the object carrying the DailyReward controller; the
// calendar panel is its child "RewardPanel".
SceneObject& buildDailyRewardPanel(Scene& scene, SceneObject* parent);

}  // namespace fo::content

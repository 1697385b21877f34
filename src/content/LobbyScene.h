#pragma once
// The lobby ("LobbyScene"): main panel, story and survival screen, map-and-level panel, weapon shop,
// settings, quit and privacy panels, and the daily reward calendar.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "state/Levels.h"

namespace fo::content {

// Shows and hides a few objects of a screen when its control is pressed (closing a pop-up).
class PanelSwitch : public Component {
    FO_COMPONENT(PanelSwitch, Component)
public:
    std::vector<Ref<SceneObject>> show;
    std::vector<Ref<SceneObject>> hide;

    void Apply();
};

inline constexpr int kLobbyMaps = 8;  // map buttons; maps 0 to 2 have levels
inline constexpr int kMapsWithLevels = levels::kMaps;
inline constexpr int kLevelsPerMap = levels::kPerMap;
inline constexpr int kStoryMissions = 15;
inline constexpr int kStoryScene = 2;  // build index the story and survival overlay loads

// The lobby's gameplay scene names, for maps 0, 1 and 2 (build indices 2, 3 and 4).
extern const char* const kMapScenes[kMapsWithLevels];

void buildLobbyScene(Scene& s);

}  // namespace fo::content

#pragma once
// The story-mode selection screen; its process-wide flags say which mode the next mission runs in.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace fo {

class LevelSelectionScript : public Component {
    FO_COMPONENT(LevelSelectionScript, Component)
public:
    // Normal: both false; story: StoryMode only; survival: both true. Every way into play sets both.
    static inline bool StoryMode = false;
    static inline bool SurvivalMode = false;

    std::vector<Ref<Button>> MissionslevelsHolder;  // each with children "lock" and "ImagMissionsHover"
    Ref<ScrollRect> MissionScroller;
    Ref<SceneObject> CampaignPlayBtn;
    Ref<SceneObject> Fog;
    Ref<SceneObject> Loading;  // carries the loading bar that loads the mission scene

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    void unlockCampaignLevels();
    void SelectLevel(int index);
    void PlayInStoryMode();
    void PlayInSurvivalMode();
    void LoadingDelay2();
    void LoadingDelay3();
};

}  // namespace fo

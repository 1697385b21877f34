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
    float val = 0;             // list position once story progress reaches 8

    // Where the mission list stands for a story progress; false: leave it where it is.
    static bool scrollPositionFor(int progress, float farPosition, float& out);

    void onCreate() override;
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

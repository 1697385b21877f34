#include "menus/LevelSelectionScript.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {

FO_DEFINE(LevelSelectionScript, FO_STATIC(StoryMode), FO_STATIC(SurvivalMode), FO_FIELD(MissionslevelsHolder),
          FO_FIELD(MissionScroller), FO_FIELD(CampaignPlayBtn), FO_FIELD(Fog), FO_FIELD(Loading),
          FO_OP(unlockCampaignLevels), FO_OP(SelectLevel), FO_OP(PlayInStoryMode), FO_OP(PlayInSurvivalMode),
          FO_OP(LoadingDelay2), FO_OP(LoadingDelay3))

namespace {
// The survival mission's index among the story missions.
constexpr int kSurvivalMission = 8;
}  // namespace

void LevelSelectionScript::onCreate() {
    Engine::get().clock().timeScale = 1;
    unlockCampaignLevels();
}

// Story missions 0 to "ObjectiveHandler" are open, as far as there are buttons for them.
void LevelSelectionScript::unlockCampaignLevels() {
    int last = std::min(keys::ObjectiveHandler.get(), static_cast<int>(MissionslevelsHolder.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        Button& mission = require(MissionslevelsHolder[static_cast<size_t>(i)], "a story mission button");
        mission.interactable = true;
        if (SceneObject* lock = mission.object().findChild("lock")) lock->setActive(false);
    }
}

// Each time the screen opens, the list shows the furthest mission open to play; from there the
// player scrolls it freely.
void LevelSelectionScript::onEnable() {
    int progress = keys::ObjectiveHandler.get();
    if (progress < 0 || MissionslevelsHolder.empty()) return;
    size_t last = std::min(static_cast<size_t>(progress), MissionslevelsHolder.size() - 1);
    ScrollRect& scroller = require(MissionScroller, "MissionScroller");
    const Button& furthest = require(MissionslevelsHolder[last], "a story mission button");
    if (const RectTransform* r = furthest.getComponent<RectTransform>())
        scroller.setHorizontalNormalizedPosition(scroller.horizontalPositionShowing(*r));
}

void LevelSelectionScript::onStart() {
    if (SceneObject* play = CampaignPlayBtn.get()) play->setActive(false);
}

void LevelSelectionScript::onUpdate() {
    Engine::get().clock().timeScale = 1;
}

void LevelSelectionScript::SelectLevel(int index) {
    if (index < 0 || index >= static_cast<int>(MissionslevelsHolder.size()))
        throw FaultError("story mission " + std::to_string(index) + " has no button");
    LevelManegs::Levelindex = index;
    for (const Ref<Button>& b : MissionslevelsHolder)
        if (SceneObject* hover = require(b, "a story mission button").object().findChild("ImagMissionsHover"))
            hover->setActive(false);
    Button& chosen = require(MissionslevelsHolder[static_cast<size_t>(index)], "a story mission button");
    if (SceneObject* hover = chosen.object().findChild("ImagMissionsHover")) hover->setActive(true);
    if (SceneObject* play = CampaignPlayBtn.get()) play->setActive(true);
}

// The loading bar on the overlay loads the mission scene once the overlay shows.
void LevelSelectionScript::PlayInStoryMode() {
    StoryMode = true;
    SurvivalMode = false;
    require(Fog, "Fog").setActive(true);
    require(Loading, "Loading").setActive(true);
    invoke("LoadingDelay2", 3);
}

// Survival runs the story machinery on its own mission, in place before the overlay's load starts.
void LevelSelectionScript::PlayInSurvivalMode() {
    Log::line("000storyyy");
    SurvivalMode = true;
    StoryMode = true;
    LevelManegs::Levelindex = kSurvivalMission;
    require(Fog, "Fog").setActive(true);
    require(Loading, "Loading").setActive(true);
    invoke("LoadingDelay3", 3);
}

void LevelSelectionScript::LoadingDelay2() {}

void LevelSelectionScript::LoadingDelay3() {
    LevelManegs::Levelindex = kSurvivalMission;
}

}  // namespace fo

#pragma once
// The lobby's map-and-level panel: maps open by progress, levels by each map's progress, and a
// tapped level loads its map's gameplay scene behind a loading overlay.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fo {

class LevelSelection : public Component {
    FO_COMPONENT(LevelSelection, Component)
public:
    Ref<SceneObject> WarningObj;  // carries the tween "punch"
    Ref<Text> WarningText;
    std::vector<Ref<SceneObject>> Glow;
    Ref<SceneObject> loading;
    Ref<SceneObject> fog;
    Ref<SceneObject> fog2;
    std::vector<Ref<Button>> MissionHolder;  // map buttons; child 1 of each is its lock icon
    std::vector<Ref<SceneObject>> MissionHover;
    std::vector<Ref<SceneObject>> LevelObjHolder;  // per map: the grid of its level buttons
    std::vector<Ref<SceneObject>> LevelObjHolderParent;
    std::vector<Ref<Button>> Mission1levelsHolder;  // built before the first frame
    std::vector<Ref<Button>> Mission2levelsHolder;
    std::vector<Ref<Button>> Mission3levelsHolder;
    std::vector<Ref<SceneObject>> Mission1levelsHover;
    std::vector<Ref<SceneObject>> Mission2levelsHover;
    std::vector<Ref<SceneObject>> Mission3levelsHover;
    Ref<Text> EarningText;
    Ref<Button> PlayBtn;
    int unlockLevelNum = 0;
    int unlockMissionNum = 0;
    int unlockAvailMissions = 0;

    static inline Ref<LevelSelection> instance;
    static const char* warningFor(int mission);  // nullptr for maps without a warning

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    void Add_Elements();
    void SelectMission(int mission);
    void UnlockMission(int num);
    void UnlockLevels(int num);
    void MapSelection(int index);
    void WarningMsg(int mission);
    void LoadLevel(int levelNum);
    void Play();
    void delay();
    void LoadingDelay();
    void LoadingMainMenu();
    void BackButton();
    void Earning_Reward();
    void FreeCash();
    void FreeCashVideo();

private:
    std::vector<Ref<Button>>* levelButtons(int map);
    std::vector<Ref<SceneObject>>* levelHovers(int map);
    Sequence SceneLoading(std::string scene);
};

}  // namespace fo

#pragma once
// The alternate menu with a mode choice: a numbered level list that plays "LevelModeScene" and a
// versus mode whose enemy count comes from a drop-down, with a warning for a count of none.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class Menus_Script_Handler : public Component {
    FO_COMPONENT(Menus_Script_Handler, Component)
public:
    // Most of the menu's buttons play the menu's own click.
    bool clicksOnItsOwn(std::string_view op) const override;
    Ref<SceneObject> loadingScreenObject, main_menu_screen, level_selection, gamemode, CompEne_dialog,
        gunselect;
    std::vector<Ref<SceneObject>> level;   // the level buttons
    std::vector<Ref<SceneObject>> level2;  // the lock image of each level
    int playerPrefUnlockValue = 0;
    bool inLevelSelection = false;
    Ref<SceneObject> warningEnemy;
    Ref<SceneObject> SoundManager;  // the object tagged "Sound", found before the first frame
    Ref<SceneObject> dropdown;      // its drop-down's index is the enemy count

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void playButton();
    void level_selection_initaliztion();
    void backButton();
    void lvlmodebtn();
    void BackButton_lvlslction();
    void VSMode_btn();
    void CompEnedialogbackbtn();
    void PlayLevel(int levelNumber);
    void enemy_input();
    void OnRateUsMarket();
    void MoreAppsClick();
    void levelCheck();

private:
    void click();
    void startLoadingDisplay();
    Sequence LoadingDisplay();
    Sequence HideWarning();
};

}  // namespace fo

#pragma once
// The lobby's weapon shop: one weapon shown at a time, bought with coins and chosen for play.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace fo {

// Weapons 1 to 8 of the shops: their ownership keys in shop order. Weapon 0 is always owned.
inline constexpr int kShopWeapons = 9;
const keys::IntKey* shopWeaponKey(int index);  // nullptr outside 1 to 8

class GunSelectionScript : public Component {
    FO_COMPONENT(GunSelectionScript, Component)
public:
    std::vector<Ref<SceneObject>> Guns;  // weapon models, one per index
    int index = 0;
    Ref<SceneObject> gunselection;
    Ref<Button> Buy;
    Ref<Button> select;
    Ref<Button> NextBtn;
    Ref<Button> PreviousBtn;
    Ref<Text> TotalEarning;
    Ref<Text> PriceofGun;
    Ref<SceneObject> NoEnoughCoins;
    Ref<SceneObject> MainLoading;
    Ref<SceneObject> GunsObject;
    Ref<SceneObject> gunModels;
    int priceofmachinegun = 1099;
    int priceofAk47 = 1200;
    int priceofSniper = 1500;
    int priceofShotGun = 1800;
    int priceofMP5 = 2100;
    int priceofSmg = 1900;
    int priceofScRifle = 1099;
    int priceofHmg = 2500;

    static inline int TotalEarningM = 1000;  // the balance left by the last purchase

    int priceOf(int weapon) const;  // 0 outside 1 to 8

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;

    void ChangeWeapon(int Index);
    void NextWeapon();
    void PreviousWeapon();
    void Buy_Weapon();
    void SelectWeapon();
    void FreeCoins();
    void OnLoading();
    void Back_Btn_GunSelction();

private:
    void showState();
};

}  // namespace fo

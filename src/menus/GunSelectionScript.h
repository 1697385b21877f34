#pragma once
// The lobby's weapon shop: one weapon shown at a time, bought with coins and chosen for play.
#include <vector>

#include "menus/ShopPrices.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace fo {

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
    int priceofmachinegun = defaultPrice(1);
    int priceofAk47 = defaultPrice(2);
    int priceofSniper = defaultPrice(3);
    int priceofShotGun = defaultPrice(4);
    int priceofMP5 = defaultPrice(5);
    int priceofSmg = defaultPrice(6);
    int priceofScRifle = defaultPrice(7);
    int priceofHmg = defaultPrice(8);

    static inline int TotalEarningM = 1000;  // the balance left by the last purchase

    int priceOf(int weapon) const { return priceOn(*this, weapon); }  // 0 for a free or unknown weapon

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

#pragma once
// The stand-alone weapon screen: ten weapons with their own ownership keys, a lock on the ones not
// owned, and play that leads on to level selection.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

class GunSelection : public Component {
    FO_COMPONENT(GunSelection, Component)
public:
    Ref<Text> totalEarningTxt;
    Ref<Text> GunPrice;
    Ref<SceneObject> insuficientCash;
    Ref<SceneObject> loadingpanel;
    Ref<SceneObject> weaponselection;
    Ref<SceneObject> MainMenu;
    Ref<SceneObject> playButton;
    Ref<SceneObject> BuyButton;
    Ref<SceneObject> Lock;
    std::vector<Ref<Transform>> GunsList;
    std::vector<int> GunsPrice;  // one per weapon
    std::vector<Ref<SceneObject>> Specifications;
    std::vector<Ref<SceneObject>> Glow;
    bool isLocked = false;

    static inline int activeObjectIdx = 0;  // the weapon shown

    // Weapon k is owned when "Gun<k+1>" reads 1.
    static bool owns(int weapon);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void SelectGun(int index);
    void Play();
    void Onloading();
    void EnableMenu(Ref<SceneObject> obj);
    void No();
    void Wait();
    void Back();

private:
    void purchase();
};

}  // namespace fo

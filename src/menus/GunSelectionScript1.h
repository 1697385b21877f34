#pragma once
// The weapon panel opened during a mission: a carousel of weapons with pictures and prices, where
// weapons can be bought and the one shown is taken into play when the panel closes.
#include <vector>

#include "menus/ShopPrices.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

class GunSelectionScript1 : public Component {
    FO_COMPONENT(GunSelectionScript1, Component)
public:
    std::vector<Ref<SceneObject>> Guns;
    int index = 0;
    Ref<SceneObject> gunselection;
    Ref<AudioSource> SoundManager;  // plays the click
    Ref<Button> Buy;
    Ref<Button> select;
    Ref<Text> TotalEarning;
    Ref<SceneObject> NoEnoughCoins;
    Ref<Image> M1991_img;
    Ref<Image> Machinegun_img;
    Ref<Image> Ak47_img;
    Ref<Image> Sniper_img;
    Ref<Image> ShotGun_img;
    Ref<Image> MP5_img;
    Ref<Image> SMG_img;
    Ref<Image> SCRifle_img;
    Ref<Image> HMG_img;
    Ref<Text> PriceOfMachingun;
    Ref<Text> PriceOfAk47;
    Ref<Text> PriceOfSniper;
    Ref<Text> PriceOfShotGun;
    Ref<Text> PriceOfMP5;
    Ref<Text> PriceOfSMG;
    Ref<Text> PriceOfSCRifle;
    Ref<Text> PriceOfHMG;
    int priceofmachinegun = defaultPrice(1);
    int priceofAk47 = defaultPrice(2);
    int priceofSniper = defaultPrice(3);
    int priceofShotGun = defaultPrice(4);
    int priceofMP5 = defaultPrice(5);
    int priceofSmg = defaultPrice(6);
    int priceofScRifle = defaultPrice(7);
    int priceofHmg = defaultPrice(8);

    static inline int TotalEarningM = 1000;  // the balance left by the last purchase
    // Owned outside the store as well; they stay 0, so the stored keys decide.
    static inline int machinegun = 0;
    static inline int ak47 = 0;
    static inline int sniper = 0;
    static inline int shotgun = 0;
    static inline int mp5 = 0;
    static inline int smg = 0;
    static inline int scrifle = 0;
    static inline int hmg = 0;

    int priceOf(int weapon) const { return priceOn(*this, weapon); }  // 0 for a free or unknown weapon
    // Shop weapons after the nine the fields above name keep their picture and price label here.
    std::vector<Ref<Image>> MorePictures;
    std::vector<Ref<Text>> MorePriceLabels;
    // The picture and the price label of shop weapon k; the default weapon (0) has no price label.
    Ref<Image>& pictureOf(int weapon);
    Ref<Text>& priceLabelOf(int weapon);

    void onStart() override;

    void Btn_GunSelction();
    void Back_Btn_GunSelction();
    // Select: the weapon shown, when owned, is stored as the choice and taken out at once.
    void Select_Weapon();
    void Next();
    void Previous();
    void Buy_Weapon();

private:
    void click();
    void show(int k);
    bool ownsShown() const;
    void takeShown();
    Sequence LessCoins();
};

}  // namespace fo

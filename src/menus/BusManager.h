#pragma once
// The character screen: fifteen soldiers shown one at a time with three stat bars; soldier 0 is
// free, the others are bought with the "Coins" balance or rented for a game by video.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

class BusManager : public Component {
    FO_COMPONENT(BusManager, Component)
public:
    static constexpr int kLastCharacter = 14;

    Ref<Canvas> canvas;
    std::vector<Ref<SceneObject>> player;
    Ref<SceneObject> notEnoughPanel;
    Ref<Text> priceText;
    Ref<Text> coins;
    std::vector<int> price;
    std::vector<float> acclration, topSpeed, nitro;
    Ref<Image> accelSlider, topspeedSlider, nitroSlider;
    Ref<SceneObject> playBtn, buyBtn, rentCarBtn;
    Ref<SceneObject> right, left;
    int count = 0;
    Ref<AudioSource> sound, music;
    Vec3 startPos{};

    void onStart() override;
    void onUpdate() override;

    void Next();
    void Previous();
    void SelectCharacter(int index);
    void Buy();
    void ClosePanel();
    void Play();
    void Back();
    void RentCarAd();
    void FreeCoins();
    void WatchAd();
    void Enable_play_Button();
    void Disable_play_Button();
    void RentCarSuccessully();

private:
    bool owned(int index) const;
    void showOnly(int index);
    void showStats(int index);
    void showState();
    void askForFreeCoins();
};

}  // namespace fo

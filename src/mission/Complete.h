#pragma once
// The success panel: grants the random coin bonus and brings the banner, the coin count and the
// buttons in one after the other, in real time behind the frozen game.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

// Moves a panel element to its place at the anchored origin in half a second of real time.
void moveIntoPlace(Ref<SceneObject>& element, bool spring = false);

class Complete : public Component {
    FO_COMPONENT(Complete, Component)
public:
    Ref<SceneObject> Skull;
    AudioClip completesound, coinsounds;
    Ref<SceneObject> Restart, Next, Home;
    Ref<SceneObject> Coinscountingobject;  // made on each activation for the coin sound
    Ref<AudioSource> sourcecoins;
    int Earning = 0;  // the bonus of this success
    // What was won, when the panel has rows for it: kills, time played, the coins this success
    // paid (the mission's 100 and the bonus), and what the 2X Coins video added once it is watched.
    Ref<Text> killsText, timeText, coinsText, doubledText;
    std::vector<Ref<SceneObject>> rows;        // the rows' elements (titles and figures), moved in together
    static constexpr int kMissionCoins = 100;  // paid by the mission controller on success
    static constexpr int kDoubledCoins = 200;  // paid for a watched 2X Coins video

    void onEnable() override;
    void onUpdate() override;

private:
    Sequence Animatebutton();
    void showWinnings();
    bool doublePending_ = false;
};

}  // namespace fo

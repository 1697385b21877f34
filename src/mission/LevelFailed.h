#pragma once
// The failure panel: shows the kills and the time spent, and brings its parts in one after the
// other in real time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

// Minutes and seconds of play, each with at least two digits: "02:05".
std::string timeSpentText(int minutes, int seconds);

class LevelFailed : public Component {
    FO_COMPONENT(LevelFailed, Component)
public:
    Ref<SceneObject> Skull;
    Ref<Text> killzombiesTitle, killzombies, TimeTitle, TimeText, EarningTextTitle, EarningText;
    Ref<SceneObject> Restart, Home;

    void onEnable() override;

private:
    Sequence Animatebutton();
};

}  // namespace fo

#pragma once
// Starts the player's slow motion when the level's last kill asks for it by message
// ("ActivateBulletTime" with its length in seconds).
#include "platform/core/Component.h"

namespace fo::content {

class GameplaySlowMotion : public Component {
    FO_COMPONENT(GameplaySlowMotion, Component)
public:
    void ActivateBulletTime(float duration);
};

}  // namespace fo::content

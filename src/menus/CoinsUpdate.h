#pragma once
// Keeps a coin label showing the main balance.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class CoinsUpdate : public Component {
    FO_COMPONENT(CoinsUpdate, Component)
public:
    Ref<Text> CoinsText;

    void onUpdate() override;
};

}  // namespace fo

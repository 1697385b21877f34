#pragma once
// A scene event: runs its bindings each time its object becomes live, at once or after a delay in
// scaled time (a kill effect appearing, a banner shown).
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiAction.h"

namespace fo {

class ActionsOnEnable : public Component {
    FO_COMPONENT(ActionsOnEnable, Component)
public:
    std::vector<UiAction> actions;
    float delay = 0;  // seconds of scaled time

    void bind(Component& target, std::string operation, Value argument = {});
    void onEnable() override;
    void fire();

private:
    Sequence fireLater();
};

}  // namespace fo

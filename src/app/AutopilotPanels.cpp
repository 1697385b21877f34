#include "app/Autopilot.h"
#include "app/AutopilotParts.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "player/FPSPlayer.h"

// The autopilot on the revival offer and the result panels: it presses the button chosen.
namespace fo {

using namespace autopilot;

void Autopilot::pressPanelsUp() {
    struct Choice {
        const char* panel;
        const std::string* operation;
    };
    const std::string reviveOp = revive ? "Do_revival" : "Do_Continue";
    const Choice choices[] = {
        {"Sucesspanel", &onSuccess},
        {"Failedpanel", &onFailure},
        {"Timeuppanel", &onFailure},
        {"Revive_Panel", &reviveOp},
    };
    for (const Choice& ch : choices) {
        SceneObject* panel = missionRef(ch.panel);
        if (!panel || !panel->isLive()) continue;
        const double now = realNow();
        if (panelSince_ < 0) panelSince_ = now;
        if (now < panelSince_ + kPanelDelay || now < nextPanel_) return;
        nextPanel_ = now + 1;
        // The revival offer stays up for a moment after health is restored: wait for it to go.
        FPSPlayer* p = FPSPlayer::instance.get();
        if (ch.operation == &reviveOp && p && p->hitPoints >= kReviveBelow) return;
        if (pressButton(panel, *ch.operation)) {
            ++panelsPressed;
            panelSince_ = -1;
        }
        return;
    }
    panelSince_ = -1;
    warnedPanel_ = false;
}

bool Autopilot::pressButton(SceneObject* panel, const std::string& operation) {
    for (Button* b : panel->getComponentsInChildren<Button>())
        for (const UiAction& a : b->onClick)
            if (a.operation == operation && b->interactable) {
                b->click();
                return true;
            }
    if (!warnedPanel_) Log::line("bot: no button for " + operation + " on " + panel->name);
    warnedPanel_ = true;
    return false;
}

}  // namespace fo

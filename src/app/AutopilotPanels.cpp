/*
 * Two jobs run here side by side. One keeps a record for the mission object in view, a snapshot of
 * the running totals taken when it is first seen, and logs the differences once a result panel
 * shows. The other goes down a fixed list of panels, waits until the first live one has been up
 * long enough, and presses the button whose click list holds the wanted operation. Times are
 * unscaled, so the delays run on while a result panel holds the game's time scale near zero.
 */
#include <cstdio>

#include "app/Autopilot.h"
#include "app/AutopilotParts.h"
#include "menus/LevelSelectionScript.h"
#include "platform/core/Log.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenPress.h"
#include "player/FPSPlayer.h"
#include "state/LevelManegs.h"

// The autopilot on the revival offer and the result panels: it presses the button chosen, and
// writes each mission it sees end to the log.
namespace fo {

using namespace autopilot;

namespace {

// The survival flag counts only together with the story flag; alone it still gives a level name.
std::string missionName() {
    const int i = LevelManegs::Levelindex;
    if (LevelSelectionScript::StoryMode && LevelSelectionScript::SurvivalMode) return "survival";
    if (LevelSelectionScript::StoryMode) return "story mission " + std::to_string(i);
    return "level " + std::to_string(i);
}

bool live(SceneObject* o) {
    return o && o->isLive();
}

}  // namespace

void Autopilot::watchMission() {
    SceneObject* m = missionObject();
    if (!m) return;
    Record& r = record_;
    // The old total must be taken before shots is overwritten below. With 40 shots from earlier
    // missions and 12 from the current weapons, shots becomes 52 and the log reports 52 - 40 = 12.
    if (r.mission.get() != m) {
        shotsBefore_ = shots;
        r = Record{m, missionName(), realNow(), kills, shots, revivals, false};
    }
    shots = shotsBefore_ + shotsNow();
    if (r.ended) return;
    const bool won = live(missionRef("Sucesspanel"));
    if (!won && !live(missionRef("Failedpanel")) && !live(missionRef("Timeuppanel"))) return;
    r.ended = true;
    ++(won ? missionsWon : missionsLost);
    logRecord(won ? "won" : "lost");
}

void Autopilot::logRecord(const char* outcome) const {
    const Record& r = record_;
    char line[200];
    std::snprintf(line, sizeof line, "bot: %s %s after %.1f s: %d kills, %d shots, %d revivals",
                  r.name.c_str(), outcome, realNow() - r.start, kills - r.kills, shots - r.shots,
                  revivals - r.revivals);
    Log::line(line);
}

bool Autopilot::pressOnScreen(const Button& button, bool report) {
    const std::string& name = button.object().name;
    // A press hook, when set, decides alone, and nothing is logged here.
    if (hands.press) return hands.press(name);
    const PressOutcome o = fo::pressOnScreen(Engine::get(), name);
    // A name is logged once, then again only after a successful press or another name's failure.
    if (!o.pressed && report && name != lastUnpressable_) {
        Log::line("bot: cannot press " + name + ": " + o.why);
        lastUnpressable_ = name;
    }
    if (o.pressed) lastUnpressable_.clear();
    return o.pressed;
}

int Autopilot::shotsNow() const {
    const WeaponInventory* inventory = inventory_.get();
    if (!inventory) return 0;
    int n = 0;
    for (const Ref<SceneObject>& o : inventory->weaponOrder)
        if (const WeaponState* w = o ? o->getComponent<WeaponState>() : nullptr) n += w->shotsFired;
    return n;
}

void Autopilot::pressPanelsUp() {
    struct Choice {
        const char* panel;
        const std::string* operation;
    };
    const std::string reviveOp = revive ? "Do_revival" : "Do_Continue";
    static const std::string start = "OnMissionStart";
    const Choice choices[] = {
        {"Missionpanel", &start},    {"Sucesspanel", &onSuccess}, {"Failedpanel", &onFailure},
        {"Timeuppanel", &onFailure}, {"Revive_Panel", &reviveOp},
    };
    // Each path for a live panel returns, so the reset after the loop means that none is up. A
    // panel first seen at 10.0 is tried from 10.5 on, then at most once a second.
    for (const Choice& ch : choices) {
        SceneObject* panel = missionRef(ch.panel);
        if (!panel || !panel->isLive()) continue;
        const double now = realNow();
        if (panelSince_ < 0) panelSince_ = now;
        if (now < panelSince_ + kPanelDelay || now < nextPanel_) return;
        nextPanel_ = now + 1;
        // The revival offer stays up for a moment after health is restored: wait for it to go.
        FPSPlayer* p = FPSPlayer::instance.get();
        // Comparing addresses singles out the revival row even if another row's operation has the
        // same text.
        if (ch.operation == &reviveOp && p && p->hitPoints >= kReviveBelow) return;
        if (pressButton(panel, *ch.operation)) {
            ++panelsPressed;
            if (ch.operation == &reviveOp && revive) ++revivals;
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
            if (a.operation == operation && b->interactable)
                // A panel's buttons may still be coming in: said only when it takes long.
                return pressOnScreen(*b, realNow() >= panelSince_ + kPanelStuck);
    if (!warnedPanel_) Log::line("bot: no button for " + operation + " on " + panel->name);
    warnedPanel_ = true;
    return false;
}

}  // namespace fo

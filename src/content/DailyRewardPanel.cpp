/*
 * Builds the reward calendar's widgets and hands them to the DailyReward controller, which works
 * them afterwards. The controller sits on a holder object with the panel beneath it, so the panel
 * can be inactive while the controller stays active. Sixteen day cards fill two rows and serve as
 * display, while the claim and close buttons call the controller. The soldiers are built apart
 * from the widgets, as objects in the scene.
 */
#include "content/DailyRewardPanel.h"

#include <string>

#include "content/Widgets.h"
#include "menus/DailyReward.h"
#include "menus/bubbleEffectBig.h"
#include "platform/anim/Animator.h"
#include "platform/core/Shape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fo::content {
namespace {

// Also the length of the label table: raising it without adding labels leaves null entries, which
// would then be passed to label. The grid below fits sixteen days in two rows.
constexpr int kDays = 16;

// What each day gives, as the day buttons say it.
constexpr const char* kRewardLabels[kDays] = {"450 coins",    "Map 2",      "Map 3",        "MP5",
                                              "900 coins",    "HMG",        "1500 coins",   "5 first aid",
                                              "2000 coins",   "2500 coins", "10 first aid", "All weapons",
                                              "15 first aid", "Level pack", "2500 coins",   "2500 coins"};

// The soldiers standing in the lobby while the calendar is closed.
SceneObject& buildSoldiers(Scene& s) {
    SceneObject& soldiers = s.createObject("soldiers");
    soldiers.transform().setLocalPosition({0, 0, 6});
    for (int i = 0; i < 3; ++i) {
        SceneObject& man = s.createObject("Soldier" + std::to_string(i + 1), &soldiers);
        // The three stand at x -1.5, 0 and 1.5. A body 1.8 high centred at 0.9 has its feet at
        // height 0.
        man.transform().setLocalPosition({static_cast<float>(i - 1) * 1.5f, 0.9f, 0});
        man.addComponent<Shape>(Shape::Kind::Capsule, Vec3{0.6f, 1.8f, 0.6f}, Color{0.3f, 0.36f, 0.22f, 1});
        SceneObject& rifle = s.createObject("Rifle", &man);
        rifle.transform().setLocalPosition({0.35f, 0.2f, 0.3f});
        rifle.addComponent<Shape>(Shape::Kind::Box, Vec3{0.08f, 0.12f, 0.9f}, Color{0.12f, 0.12f, 0.12f, 1});
    }
    return soldiers;
}

}  // namespace

SceneObject& buildDailyRewardPanel(Scene& s, SceneObject* parent) {
    if (!parent) {
        parent = &s.createObject("DailyRewardCanvas");
        parent->addComponent<Canvas>().sortingOrder = 5;
        parent->addComponent<RectTransform>().sizeDelta = {1280, 720};
    }
    SceneObject& holder = stretched(s, "DailyReward", parent);
    DailyReward& calendar = holder.addComponent<DailyReward>();

    // Closed until the controller decides at start what today offers.
    SceneObject& panel = stretched(s, "RewardPanel", &holder);
    panel.setActive(false);
    panel.addComponent<Image>("calendar_background").color = {0.08f, 0.1f, 0.08f, 0.92f};
    label(s, "Title", panel, "Daily Rewards", {0, 300, 0}, 36, {420, 50});

    SceneObject& days = widget(s, "Days", &panel, {0, 40, 0}, {1000, 400});
    for (int d = 0; d < kDays; ++d) {
        // Eight cards to a row. Index 9 gives column 1 and row 1, so x is -441 + 126 = -315 and y
        // is 95 - 190 = -95. The last column lies at 441, which keeps the row centred, and cards
        // 110 wide leave gaps of 16.
        const int column = d % 8, row = d / 8;
        SceneObject& day =
            widget(s, "Day" + std::to_string(d), &days,
                   {-441.f + 126.f * static_cast<float>(column), 95.f - 190.f * static_cast<float>(row), 0},
                   {110, 170});
        day.addComponent<Image>("day_card").color = {0.22f, 0.26f, 0.2f, 1};
        // The day cards only show the calendar; the claim button takes today's reward.
        Button& b = day.addComponent<Button>();
        b.interactable = false;
        day.addComponent<bubbleEffectBig>().setEnabled(false);
        label(s, "Label", day, "Day " + std::to_string(d + 1), {0, 60, 0}, 18, {100, 30});
        label(s, "Reward", day, kRewardLabels[d], {0, -40, 0}, 14, {100, 30});
        // Ten units larger than the card on each side. The glow and the tick are not handed to the
        // controller; it gets the button, and they are children of that button's object.
        SceneObject& glow = widget(s, "Glow", &day, {0, 0, 0}, {130, 190});
        glow.addComponent<Image>("day_glow").color = {1, 0.85f, 0.3f, 0.6f};
        glow.setActive(false);
        SceneObject& tick = widget(s, "Tick", &day, {0, 5, 0}, {60, 60});
        tick.addComponent<Image>("tick").color = {0.3f, 0.9f, 0.35f, 1};
        tick.setActive(false);
        // Added in day order, so the entry at index 0 is the card labelled Day 1.
        calendar.RewardBtn.push_back(&b);
    }

    SceneObject& claim = widget(s, "ClaimBtn", &panel, {0, -270, 0}, {260, 80});
    claim.addComponent<Image>("claim_button").color = {0.9f, 0.65f, 0.15f, 1};
    Button& claimButton = claim.addComponent<Button>();
    // The handler is given by name, so renaming the method in DailyReward means changing this text
    // as well.
    claimButton.bind(calendar, "ClaimTodaysReward");
    claim.addComponent<bubbleEffectBig>();
    label(s, "Label", claim, "Claim", {0, 0, 0}, 28, {100, 30});
    // It closes by a control too, claimed or not; the lobby's Calendar button opens it again.
    button(s, "CloseCalendar", panel, "Close", {500, 300, 0}, {160, 56}).bind(calendar, "CloseCalendar");

    // Claimed is its only state, with no resting state beside it, so the animator is left disabled
    // here.
    Animator& anim = panel.addComponent<Animator>();
    anim.addState("Claimed", 1.5f);
    anim.setEnabled(false);

    calendar.RewardPanel = &panel;
    // The soldiers are not under the holder, so hiding or removing the holder leaves them in the
    // scene.
    calendar.soldiers = &buildSoldiers(s);
    calendar.ClaimBtn = &claimButton;
    calendar.AnimAtor = &anim;
    return holder;
}

}  // namespace fo::content

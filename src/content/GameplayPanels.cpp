/*
 * Builds the screens laid over a mission: endings, pause, briefing, revive offer and weapon shop.
 * buildPanels makes one canvas, fills it panel by panel and returns pointers to the parts the
 * mission has to reach; the panels start inactive and wait to be switched on. The small helpers
 * give rows, labels, readouts and tweens a common form, and some serve the play display too.
 * Buttons are bound to a component and the name of an operation, so the GameManager and the
 * FPSPlayer must exist first. buildWeaponScreen makes a canvas of its own, with a controller kept
 * outside it.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/DifficultySwitch.h"
#include "audio/SOundControllerL1.h"
#include "content/Enemies.h"
#include "content/GameplayParts.h"
#include "content/GameplayScene.h"
#include "content/Widgets.h"
#include "effects/DestroyItt.h"
#include "effects/Typing.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "menus/LevelSelectionScript.h"
#include "mission/Complete.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/LevelFailed.h"
#include "mission/Pause.h"
#include "mission/RewindOffer.h"
#include "mission/TimeController.h"
#include "mission/TimeUpTitle.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/AiTargetMarker.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/ActionsOnEnable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/AutoShooting.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/SelectedWeapons.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"
#include "state/Levels.h"

namespace fo::content::gameplay {

// ---- widgets ---------------------------------------------------------------------------------

SceneObject& panel(Scene& s, std::string name, SceneObject& parent) {
    // Made inactive here, so callers can add parts and fill in references before the panel is
    // first shown.
    SceneObject& o = stretched(s, std::move(name), &parent);
    o.addComponent<Image>("panel_background").color = kPanelColor;
    o.setActive(false);
    return o;
}

// A row of a result panel: its element waits off-screen and is moved to the row's place.
SceneObject& row(Scene& s, const std::string& name, SceneObject& panel, Vec3 at) {
    return widget(s, name + "Row", &panel, at, {400, 60});
}
// The label's place is relative to its row, so the row marks where it belongs while the label
// itself starts at kOffScreen. The label is returned, not the row, which is found as its parent.
Text& rowLabel(Scene& s, const std::string& name, SceneObject& panel, Vec3 at, std::string text, int size) {
    return label(s, name, row(s, name, panel, at), std::move(text), kOffScreen, size, {320, 44});
}
SceneObject& rowButton(Scene& s, const std::string& name, SceneObject& panel, Vec3 at, std::string caption,
                       Component& target, const char* op) {
    // The operation is passed on as text, which the compiler does not check against the target:
    // renaming a bound method means changing the string too.
    Button& b = button(s, name, row(s, name, panel, at), std::move(caption), kOffScreen);
    b.bind(target, op);
    return b.object();
}

SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at, Color color) {
    Text& t = label(s, name, hud, "", at, 26, {120, 36});
    t.color = color;
    // The component sits on the label's own object, so the one object returned gives its holder
    // both the text and the value behind it.
    VitalReadout& r = t.object().addComponent<VitalReadout>();
    r.label = &t;
    r.hasValue = false;  // blank until the soldier shows his vitals (not during a story intro)
    return t.object();
}

// A tween that waits to be started, since playOnEnable is off; the id tells apart several on one
// object, as on the kill counter. It ignores the time scale, so slowed or stopped play does not
// hold it up.
TweenAnimation& tween(SceneObject& o, std::string id, TweenAnimation::Type type, float time) {
    TweenAnimation& t = o.addComponent<TweenAnimation>();
    t.id = std::move(id);
    t.type = type;
    t.time = time;
    t.ignoreTimeScale = true;
    t.playOnEnable = false;
    return t;
}

// Hangs the taunt on the kill effect itself, so that switching the effect on is enough to set it
// off. playmksfirst is bound ahead of PlayMockingSounds; keep that order.
void tauntOnKill(SceneObject& killEffect, GameManager& gm) {
    ActionsOnEnable& taunt = killEffect.addComponent<ActionsOnEnable>();
    taunt.bind(gm, "playmksfirst");
    taunt.bind(gm, "PlayMockingSounds");
}

// ---- panels ----------------------------------------------------------------------------------

// The labels both the failure and the pause panel show: kills, time and earnings, in rows.
struct Figures {
    // Pointers to labels the scene holds. Title and value are separate because each has a row of
    // its own and is moved alone.
    Text *killsTitle, *kills, *timeTitle, *time, *earningTitle, *earning;
};
Figures figures(Scene& s, SceneObject& panel) {
    // Titles stand at x -150 and values at 150, in rows 70 apart. The win panel uses these too.
    // The object names repeat from panel to panel, so a search by name has to start at the panel.
    Figures f{};
    f.killsTitle = &rowLabel(s, "KillsTitle", panel, {-150, 120, 0}, "Kills");
    f.kills = &rowLabel(s, "Kills", panel, {150, 120, 0}, "0");
    f.timeTitle = &rowLabel(s, "TimeTitle", panel, {-150, 50, 0}, "Time played");
    f.time = &rowLabel(s, "Time", panel, {150, 50, 0}, "00:00");
    f.earningTitle = &rowLabel(s, "EarningTitle", panel, {-150, -20, 0}, "Coins earned");
    f.earning = &rowLabel(s, "Earning", panel, {150, -20, 0}, "0");
    return f;
}

// The title banner of a panel, not a picture. Like the row elements it waits off-screen inside its
// row, and the banner is what the caller gets, not the row.
SceneObject& skull(Scene& s, SceneObject& panel, std::string title) {
    SceneObject& r = row(s, "Skull", panel, {0, 230, 0});
    SceneObject& banner = widget(s, "Skull", &r, kOffScreen, {600, 100});
    banner.addComponent<Image>("banner").color = {0.2f, 0.2f, 0.2f, 0.9f};
    label(s, "Title", banner, std::move(title), {0, 0, 0}, 44, {600, 90});
    return banner;
}

// What the briefing says for the mode and level the scene is built for.
std::string briefing() {
    // Survival is tested first, so it wins if both modes are set; a level's kills and seconds are
    // read only when neither is.
    if (LevelSelectionScript::SurvivalMode)
        return "Hold out as long as you can: every enemy you kill brings another. There is no clock.";
    if (LevelSelectionScript::StoryMode)
        return "Follow the orders typed at the top of the screen: each objective clears when it is done.";
    const levels::Level level = levels::level(LevelManegs::Levelindex);
    char clock[16];
    // Minutes and seconds with two digits each: 135 seconds become 02:15. The size passed keeps a
    // longer text from running past the buffer.
    std::snprintf(clock, sizeof clock, "%02d:%02d", level.seconds / 60, level.seconds % 60);
    return "Eliminate " + std::to_string(level.kills) + " hostiles before the clock runs out (" + clock +
           ").";
}

namespace {

// The endings' panels: mission complete, mission failed and time up.
void buildResultPanels(Scene& s, SceneObject& canvas, GameManager& gm, Panels& p) {
    SceneObject& win = panel(s, "Sucesspanel", canvas);
    Complete& complete = win.addComponent<Complete>();
    // The panel lands with a bump and a voice praises the win; the double-coins choice too.
    SOundControllerL1& praise = win.addComponent<SOundControllerL1>();
    // Set up by hand because tween() would turn playOnEnable off, and nothing here starts this one
    // by id. When the bump ends it names GreatSound, with the SOundControllerL1 on the same
    // object.
    TweenAnimation& bump = win.addComponent<TweenAnimation>();
    bump.type = TweenAnimation::Type::punchPosition;
    bump.amount = {0, 12, 0};
    bump.time = 0.6f;
    bump.ignoreTimeScale = true;
    bump.oncomplete = "GreatSound";
    complete.Skull = &skull(s, win, "MISSION COMPLETE");
    complete.completesound = {"mission complete", 2};
    complete.coinsounds = {"coins", 0.2f};
    // What was won: kills, time played, coins, and what the 2X Coins video added once watched.
    Figures wf = figures(s, win);
    complete.killsText = wf.kills;
    complete.timeText = wf.time;
    complete.coinsText = wf.earning;
    complete.doubledText = &rowLabel(s, "Doubled", win, {0, -132, 0}, "");
    // The rows in display order, title before value, with the doubled coins last; doubledText must
    // be set before this loop. &* turns that member into a plain Text*, so that the list has one
    // element type.
    for (Text* t : {wf.killsTitle, wf.kills, wf.timeTitle, wf.time, wf.earningTitle, wf.earning,
                    &*complete.doubledText})
        complete.rows.emplace_back(&t->object());
    complete.Restart = &rowButton(s, "Restart", win, {-260, -200, 0}, "Restart", gm, "OnRestart");
    complete.Next = &rowButton(s, "Next", win, {0, -200, 0}, "Next", gm, "OnNext");
    complete.Home = &rowButton(s, "Home", win, {260, -200, 0}, "Menu", gm, "OnMainMenu");
    // Not one of the rows: it stands in its place from the start, just above the line that tells
    // what it added.
    Button& doubleCoins =
        button(s, "DoubleCoins", win, "2X Coins", {0, -80, 0}, {260, 64}, {0.3f, 0.5f, 0.9f, 1});
    // One press runs both operations, the coins on the GameManager and the praise on this panel.
    doubleCoins.bind(gm, "DoubleCoins");
    doubleCoins.bind(praise, "ExcellentSound");
    p.success = &win;

    SceneObject& lose = panel(s, "Failedpanel", canvas);
    LevelFailed& failed = lose.addComponent<LevelFailed>();
    failed.Skull = &skull(s, lose, "MISSION FAILED");
    Figures lf = figures(s, lose);
    failed.killzombiesTitle = lf.killsTitle;
    failed.killzombies = lf.kills;
    failed.TimeTitle = lf.timeTitle;
    failed.TimeText = lf.time;
    failed.EarningTextTitle = lf.earningTitle;
    failed.EarningText = lf.earning;
    failed.Restart = &rowButton(s, "Restart", lose, {-140, -200, 0}, "Restart", gm, "OnRestart");
    failed.Home = &rowButton(s, "Home", lose, {140, -200, 0}, "Menu", gm, "OnMainMenu");
    // A death looked at again, from the game's record: why it came, and a retry from before it.
    RewindOffer& rewind = lose.addComponent<RewindOffer>();
    // These two stand in place from the start, under the row of Restart and Menu. RewindOffer gets
    // their objects, while the presses reach it by operation name.
    Button& why = button(s, "Why", lose, "Why?", {-220, -290, 0}, {200, 56}, {0.35f, 0.35f, 0.55f, 1});
    why.bind(rewind, "ShowWhy");
    rewind.Why = &why.object();
    Button& retry = button(s, "RetryBefore", lose, "Retry from 15 s before", {110, -290, 0}, {400, 56},
                           {0.3f, 0.5f, 0.35f, 1});
    retry.bind(rewind, "RetryFromBefore");
    rewind.RetryBefore = &retry.object();
    p.failure = &lose;

    // A failure because the clock ran out is told by the time-up title over the panel's own; the
    // panel's figures (the time spent among them) and its ways on stay.
    lose.addComponent<TimeUpTitle>();
    // Same place and size as the MISSION FAILED banner, but fully opaque, so it hides that title.
    // As a child of the failure panel it can be seen only while the panel is active, so both have
    // to be switched on.
    SceneObject& timeUp = widget(s, "Timeuppanel", &lose, {0, 230, 0}, {600, 100});
    timeUp.addComponent<Image>("banner").color = {0.45f, 0.06f, 0.05f, 1};
    label(s, "Title", timeUp, "TIME'S UP", {0, 0, 0}, 48, {600, 90});
    timeUp.setActive(false);
    p.timeUp = &timeUp;
}

// The pause panel: the figures so far, the way on and the aiming sensitivity.
void buildPausePanel(Scene& s, SceneObject& canvas, GameManager& gm, Panels& p) {
    SceneObject& hold = panel(s, "Pausedpanel", canvas);
    Pause& pause = hold.addComponent<Pause>();
    pause.Skull = &skull(s, hold, "PAUSED");
    Figures pf = figures(s, hold);
    pause.killzombiesTitle = pf.killsTitle;
    pause.killzombies = pf.kills;
    pause.TimeTitle = pf.timeTitle;
    pause.Timetext = pf.time;
    pause.EarningTextTitle = pf.earningTitle;
    pause.EarningText = pf.earning;
    pause.coinsounds = {"coins", 0.2f};
    // Kept from playing by itself when the panel appears.
    hold.addComponent<AudioSource>().playOnAwake = false;
    pause.Restart = &rowButton(s, "Restart", hold, {-260, -200, 0}, "Restart", gm, "OnRestart");
    pause.Resume = &rowButton(s, "Resume", hold, {0, -200, 0}, "Resume", gm, "OnResume");
    pause.Home = &rowButton(s, "Home", hold, {260, -200, 0}, "Menu", gm, "OnMainMenu");
    label(s, "SensitivityTitle", hold, "Sensitivity", {-300, -100, 0}, 22, {200, 40});
    SceneObject& slider = widget(s, "Slidder", &hold, {0, -100, 0}, {360, 36});
    slider.addComponent<Image>("slider").color = {0.3f, 0.3f, 0.3f, 1};
    Slider& sl = slider.addComponent<Slider>();
    sl.minValue = 1;
    sl.maxValue = 10;
    // A slider has no bind call here, so the action is put together by hand: target, operation
    // name and an empty argument.
    sl.onValueChanged.push_back(UiAction{Ref<Component>(&gm), "SliderValueFunction", {}});
    p.sensitivity = &sl;
    // Left blank, and the slider has no starting value set here; both are handed out through
    // Panels so that the saved sensitivity can be filled in.
    p.sensitivityText = &label(s, "Slidervalue", hold, "", {260, -100, 0}, 22, {120, 40});
    p.pause = &hold;
}

// The briefing, the revive offer and the time-up banner.
void buildPromptPanels(Scene& s, SceneObject& canvas, GameManager& gm, FPSPlayer& player, Panels& p) {
    SceneObject& brief = panel(s, "Missionpanel", canvas);
    label(s, "Title", brief, "MISSION", {0, 200, 0}, 44, {600, 80});
    // The text and the difficulty under it are worked out once, as the panel is built. A change of
    // mode, level or difficulty after that does not show until the scene is built again.
    label(s, "Description", brief, briefing(), {0, 60, 0}, 26, {900, 120});
    label(s, "BriefDifficulty", brief, "Difficulty: " + DifficultySwitch::nameOf(DifficultySwitch::saved()),
          {0, -60, 0}, 24, {600, 40});
    button(s, "Start", brief, "Start", {0, -200, 0}).bind(gm, "OnMissionStart");
    p.briefing = &brief;

    SceneObject& revive = panel(s, "Revive_Panel", canvas);
    label(s, "Title", revive, "REVIVE?", {0, 200, 0}, 48, {600, 80});
    label(s, "Offer", revive, "Watch a video to get back in the fight with full health and 100 s more.",
          {0, 80, 0}, 24, {900, 80});
    // Both answers go to the player and not to the GameManager, unlike the buttons of the other
    // panels.
    button(s, "ReviveVideo", revive, "Revive", {-160, -120, 0}, {260, 80}, {0.3f, 0.7f, 0.3f, 1})
        .bind(player, "Do_revival");
    button(s, "NoThanks", revive, "No thanks", {160, -120, 0}, {260, 80}).bind(player, "Do_Continue");
    p.revive = &revive;

    // Hangs directly on the canvas, so it can show over the play with no panel open. Panels gets
    // just the label; the banner to switch on is the label's parent.
    SceneObject& banner = widget(s, "TimeUpBanner", &canvas, {0, 100, 0}, {900, 90});
    banner.addComponent<Image>("timeup_banner").color = {0.5f, 0.05f, 0.05f, 0.85f};
    p.timeUpText = &label(s, "TimeUptext", banner, "", {0, 0, 0}, 40, {880, 80});
    p.timeUpText->object().addComponent<Typing>();
    typingSound(p.timeUpText->object());
    // The banner tells the player; the clock's own sequence then ends the mission as a failure.
    banner.setActive(false);
}

}  // namespace

Panels buildPanels(Scene& s, GameManager& gm, FPSPlayer& player) {
    Panels p;
    SceneObject& canvas = s.createObject("PanelsCanvas");
    // Above the weapon screen, whose canvas has order 5.
    canvas.addComponent<Canvas>().sortingOrder = 10;
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    p.canvas = &canvas;

    // Banners that spring in as an ending begins.
    auto sign = [&](const char* name, const char* text, Color color) -> SceneObject& {
        // Positions count from the canvas centre and the top edge is at 360, so a sign 140 tall at
        // 900 waits well out of view, although it is active. The lambda names its return type
        // because plain deduction would return a copy of the object, not the object itself.
        SceneObject& o = widget(s, name, &canvas, {0, 900, 0}, {700, 140});
        o.addComponent<Image>("sign").color = color;
        label(s, "Text", o, text, {0, 0, 0}, 60, {700, 130});
        return o;
    };
    p.victorySign = &sign("VictorySign", "VICTORY", {0.2f, 0.55f, 0.2f, 0.9f});
    p.defeatSign = &sign("DefeatSign", "DEFEAT", {0.6f, 0.15f, 0.1f, 0.9f});

    buildResultPanels(s, canvas, gm, p);
    buildPausePanel(s, canvas, gm, p);
    buildPromptPanels(s, canvas, gm, player, p);
    return p;
}

// The weapon screen of a mission: a carousel of the shop's weapons; closing it takes the next owned
// weapon into play.
SceneObject& buildWeaponScreen(Scene& s) {
    SceneObject& canvas = s.createObject("GunsCanvas");
    canvas.addComponent<Canvas>().sortingOrder = 5;
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    stretched(s, "Background", &canvas).addComponent<Image>("panel_background").color = kPanelColor;

    // The carousel's controller stays live while the screen is closed, so a weapon change asked
    // for by the back button is carried out.
    SceneObject& loadout = s.createObject("WeaponLoadout");
    GunSelectionScript1& gs = loadout.addComponent<GunSelectionScript1>();
    SelectedWeapons& selected = loadout.addComponent<SelectedWeapons>();
    AudioSource& click = loadout.addComponent<AudioSource>();
    click.playOnAwake = false;
    click.clip = {"click", 0.15f};
    gs.SoundManager = &click;
    gs.gunselection = &canvas;

    SceneObject& models = s.createObject("GunModels", &canvas);
    // Guns, pictures and price labels share the index k with the catalogue, so Guns must be filled
    // in that order. Just weapon 0 starts visible, matching the first stop of the carousel.
    for (int k = 0; k < kShopWeapons; ++k) {
        SceneObject& gun = s.createObject("Gun" + std::to_string(k), &models);
        gun.transform().setLocalPosition({0, 0, 3});
        gun.addComponent<Shape>(Shape::Kind::Box, Vec3{0.12f, 0.25f, 0.6f + 0.1f * static_cast<float>(k)},
                                Color{0.15f, 0.15f, 0.17f, 1});
        gun.setActive(k == 0);
        gs.Guns.push_back(&gun);
        Image& picture = image(s, std::string("Picture") + std::to_string(k), canvas,
                               catalogue::kShopWeapons[static_cast<size_t>(k)].label, {0, 90, 0}, {660, 280});
        picture.object().setActive(k == 0);
        gs.pictureOf(k) = &picture;
        // Weapon 0 gets no price label, so its priceLabelOf slot is left unset here. The others
        // lie on one spot and start hidden, to be shown one at a time.
        if (k > 0) {
            Text& price = label(s, std::string("Price") + std::to_string(k), canvas,
                                std::to_string(gs.priceOf(k)), {0, -60, 0}, 28);
            price.object().setActive(false);
            gs.priceLabelOf(k) = &price;
        }
    }
    gs.TotalEarning = &label(s, "Balance", canvas, "0", {520, 300, 0}, 24, {200, 40});
    SceneObject& poor = widget(s, "NoEnoughCoins", &canvas, {0, 200, 0}, {500, 60});
    poor.addComponent<Image>("warning").color = {0.6f, 0.1f, 0.1f, 0.9f};
    label(s, "Text", poor, "Not enough coins!", {0, 0, 0}, 26, {500, 60});
    poor.setActive(false);
    gs.NoEnoughCoins = &poor;
    button(s, "Previous", canvas, "<", {-420, 80, 0}, {80, 80}).bind(gs, "Previous");
    button(s, "Next", canvas, ">", {420, 80, 0}, {80, 80}).bind(gs, "Next");
    // Buy and Select lie on the same spot, so one has to be hidden while the other is in use; the
    // controller holds both for that.
    Button& buy = button(s, "Buy", canvas, "Buy", {0, -160, 0});
    buy.bind(gs, "Buy_Weapon");
    gs.Buy = &buy;
    Button& select = button(s, "Select", canvas, "Select", {0, -160, 0});
    select.bind(gs, "Select_Weapon");
    gs.select = &select;
    Button& back = button(s, "Back", canvas, "Back", {-520, 300, 0}, {160, 60});
    // One press runs both operations, on two components of the loadout object: OffGunSelection is
    // bound first, then the controller's own way back.
    back.bind(selected, "OffGunSelection");
    back.bind(gs, "Back_Btn_GunSelction");
    // Closed to begin with. Hiding the canvas hides the models, pictures and buttons under it but
    // leaves WeaponLoadout active, as that is not its child.
    canvas.setActive(false);
    return canvas;
}

}  // namespace fo::content::gameplay

/*
 * Builds the lobby scene in code: it creates the menu objects, gives them components and ties each
 * button to named operations on the menu scripts, so that after building, control flows from a
 * press to a script. buildLobbyScene makes the sounds, the menu controller and the canvas, then
 * runs one builder after another, passing a Lobby that carries what they share. The main panel has
 * to come first, because later builders add buttons to it and use it as the target of their Back
 * buttons. The order in which panels are added also fixes their index in the controller's list.
 * Children made later are meant to cover earlier ones, so overlays are built towards the end of
 * their panel.
 */
#include "content/LobbyScene.h"

#include <string>

#include "audio/DifficultySwitch.h"
#include "audio/GameSettingsManager.h"
#include "audio/SoundSwitch.h"
#include "content/DailyRewardPanel.h"
#include "content/LobbyShowcase.h"
#include "content/LobbyTransition.h"
#include "content/OptionPanels.h"
#include "content/SceneLink.h"
#include "content/Widgets.h"
#include "effects/GunRotator.h"
#include "effects/HorizontalMovement.h"
#include "effects/HorizontalRotation.h"
#include "effects/OnEnableDisable.h"
#include "effects/TweeningForFillAmount.h"
#include "effects/VerticalMovement.h"
#include "effects/VerticalRotation.h"
#include "effects/punchtween.h"
#include "effects/showcube.h"
#include "effects/tweens.h"
#include "menus/DailyReward.h"
#include "menus/GunSelectionScript.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "menus/WatchTrailer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/LoadingBarScript.h"
#include "state/SceneNames.h"

namespace fo::content {

// The bind calls below pass this operation's name as the string "Apply", so renaming the method
// means changing those strings too; the compiler does not compare them.
FO_DEFINE(PanelSwitch, FO_FIELD(show), FO_FIELD(hide), FO_OP(Apply))

void PanelSwitch::Apply() {
    // Hiding comes first, so an object that stands in both lists ends up shown.
    for (const Ref<SceneObject>& o : hide) require(o, "an object to hide").setActive(false);
    for (const Ref<SceneObject>& o : show) require(o, "an object to show").setActive(true);
}

// Scene of each map, by map index. buildLobbyScene hands entries 0, 1 and 2 to the menu as
// Mission1 to Mission3, so kMapsWithLevels must be at least 3. Raising it without adding a scene
// here would leave a null entry at the end.
const char* const kMapScenes[kMapsWithLevels] = {scenes::kDesertOutpost, scenes::kHarbourDistrict,
                                                 scenes::kMountainBase};

namespace {

// The last component is the opacity: ordinary panels at 0.95 hide nearly all that lies behind
// them, while overlays at 0.85 let a little of the covered screen show.
constexpr Color kPanelColor{0.1f, 0.12f, 0.1f, 0.95f};
constexpr Color kLockedColor{0.35f, 0.35f, 0.35f, 1};
constexpr Color kOverlayColor{0, 0, 0, 0.85f};

// Caption of each map button, by map index. The first kMapsWithLevels names must keep the same
// order as kMapScenes, since one index picks both the name and the scene.
const char* const kMapNames[kLobbyMaps] = {"Desert", "Harbour", "Mountain", "Jungle",
                                           "Arctic", "City",    "Island",   "Canyon"};

// Wraps an object for the show and hide lists of a PanelSwitch.
Ref<SceneObject> ref(SceneObject& o) {
    return Ref<SceneObject>(&o);
}
// Wraps an object as the argument of a bound operation. It goes in as a reference to the base type
// Object, not to SceneObject.
Value arg(SceneObject& o) {
    return Ref<Object>(&o);
}

// Stretches an object over its parent and gives it a plain coloured background. The result is left
// as created, so a panel that should start hidden needs its own setActive(false) or a call to
// addPanel.
SceneObject& panel(Scene& s, std::string name, SceneObject* parent, Color color = kPanelColor) {
    SceneObject& o = stretched(s, std::move(name), parent);
    o.addComponent<Image>("panel_background").color = color;
    return o;
}

// A close control for a pop-up: hides it and shows whatever it covered.
Button& closer(Scene& s, std::string name, SceneObject& parent, std::string caption, Vec3 position,
               std::vector<SceneObject*> hide, std::vector<SceneObject*> show = {}) {
    // The button carries its own PanelSwitch, so its lists belong to this button alone. The
    // pointers are dereferenced while the lists are filled, so none may be null.
    Button& b = button(s, std::move(name), parent, std::move(caption), position, {160, 56});
    PanelSwitch& sw = b.object().addComponent<PanelSwitch>();
    for (SceneObject* o : hide) sw.hide.push_back(ref(*o));
    for (SceneObject* o : show) sw.show.push_back(ref(*o));
    b.bind(sw, "Apply");
    return b;
}

// A panel that slides in from one side each time it shows.
void slideIn(SceneObject& p, Tweenbuttons from) {
    tweens& t = p.addComponent<tweens>();
    t.buttonTween = from;
    t.complete_animtime = 0.5f;
}

// A control that pulses to catch the eye.
void pulse(Button& b) {
    b.object().addComponent<punchtween>().loopType = LoopType::loop;
}

// An icon or title that moves along one axis to a value and back, for ever.
template <class Motion>
void sway(SceneObject& o, const char* axis, float value, float time) {
    // Motion can be any component with the fields axis, value, time and easeType. The value is
    // where the motion ends, not how far it goes: the main title rests at y 280 and is given 292,
    // a rise of 12.
    Motion& m = o.addComponent<Motion>();
    m.axis = axis;
    m.value = value;
    m.time = time;
    m.easeType = EaseType::easeInOutSine;
}

// State shared by the builders while the scene is being made; it lives on the stack of
// buildLobbyScene and is gone afterwards. The pointers start null: buildMainPanel sets mainPanel
// and unlockWeapons, and buildShopPanel sets shopPanel, so a builder that uses one must run after
// the builder that sets it.
struct Lobby {
    Scene& s;
    SceneObject& canvas;
    MainMenuScript& menu;
    SceneObject* mainPanel = nullptr;
    Button* unlockWeapons = nullptr;  // opens the weapon shop once it is built
    SceneObject* shopPanel = nullptr;

    // A panel of the controller's list: shown one at a time, in the order they are added.
    void addPanel(SceneObject& p) {
        // The list is empty only for the first panel, which therefore stays visible; each later
        // one is hidden as it joins. The position in the list is the panel's index, so a new panel
        // should be added after the existing ones to keep their numbers.
        if (!menu.UIMenu.empty()) p.setActive(false);
        menu.UIMenu.push_back(&p);
    }
};

void buildMainPanel(Lobby& l) {
    Scene& s = l.s;
    // Light enough that the soldier, his dog and the camp show behind the menu.
    SceneObject& main = panel(s, "MainPanel", &l.canvas, {0.05f, 0.07f, 0.05f, 0.3f});
    // Stored for the later builders, which put their opening buttons on this panel and return to
    // it from their own.
    l.mainPanel = &main;
    l.addPanel(main);
    sway<VerticalMovement>(label(s, "Title", main, "FIELD OPS", {0, 280, 0}, 48, {600, 80}).object(), "y",
                           292, 1.5f);
    l.menu.coinText = &label(s, "Coins", main, "0", {520, 320, 0}, 24, {200, 40});

    Button& play = button(s, "PlayButton", main, "Play", {0, 120, 0}, {300, 80});
    giveIcon(play, "play");
    play.bind(l.menu, "PlaySelection");
    l.menu.playbutton = &play.object();
    button(s, "StoryButton", main, "Story", {0, 20, 0}, {300, 70}).bind(l.menu, "PlaySelection2");
    button(s, "SurvivalButton", main, "Survival", {0, -70, 0}, {300, 70}).bind(l.menu, "PlaySelection3");

    button(s, "FreeCoinsButton", main, "Free Coins", {-480, 200, 0}).bind(l.menu, "FreeCoins");
    // The hint rests at x -335 and moves to -350, 15 units to the left, towards the Free Coins
    // button centred at -480.
    sway<HorizontalMovement>(label(s, "FreeCoinsHint", main, "<<", {-335, 200, 0}, 26, {50, 40}).object(),
                             "x", -350, 0.6f);
    // Only the video action can be bound here, because the shop does not exist yet. buildShopPanel
    // adds the actions that open it through this pointer.
    l.unlockWeapons = &button(s, "UnlockWeaponsButton", main, "Unlock Weapons", {-480, 120, 0});
    l.unlockWeapons->bind(l.menu, "RewardedVideo");
    button(s, "RateUsButton", main, "Rate Us", {-480, -200, 0}).bind(l.menu, "_RateUs");
    button(s, "MoreAppsButton", main, "More Games", {-480, -280, 0}).bind(l.menu, "_MoreApps");
    button(s, "PrivacyButton", main, "Privacy", {480, -280, 0}).bind(l.menu, "PrivacyPolicyShowPanel");
    linkButton(s, "MoreModesButton", main, "More Modes", {480, 40, 0}, scenes::kAltTitle);
    button(s, "TrailerButton", main, "Trailer", {480, 120, 0})
        .bind(main.addComponent<WatchTrailer>(), "Watch");

    // Two actions are bound here; buildQuitAndPrivacy adds a third, which opens the quit panel,
    // once that panel has been made. It reaches this button through menu.quitbutton.
    Button& quit = button(s, "QuitButton", main, "Quit", {480, -200, 0});
    quit.bind(l.menu, "ExitFun");
    quit.bind(l.menu, "ExitAdds");
    l.menu.quitbutton = &quit.object();
}

void buildStoryPanel(Lobby& l) {
    Scene& s = l.s;
    SceneObject& story = panel(s, "StoryPanel", &l.canvas);
    l.addPanel(story);
    LevelSelectionScript& screen = story.addComponent<LevelSelectionScript>();
    label(s, "Title", story, "Story Missions", {0, 300, 0}, 36, {500, 60});

    SceneObject& scroller = widget(s, "MissionScroller", &story, {0, 60, 0}, {1100, 240});
    // The row is as wide as its missions need, 160 units each, and may be wider than the 1100 of
    // the scroller. The ScrollRect moves this object sideways, with vertical scrolling turned off.
    SceneObject& list = widget(s, "Missions", &scroller, {0, 0, 0}, {160.f * kStoryMissions, 220});
    ScrollRect& scroll = scroller.addComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.content = list.getComponent<RectTransform>();
    screen.MissionScroller = &scroll;
    for (int i = 0; i < kStoryMissions; ++i) {
        // Centres the row on the list. With 10 missions, for example, the first stands at -80 * 9
        // = -720 and the last at -720 + 160 * 9 = 720; buttons 140 wide leave gaps of 20.
        float x = -80.f * (kStoryMissions - 1) + 160.f * static_cast<float>(i);
        Button& mission = button(s, "Mission" + std::to_string(i), list, "Mission " + std::to_string(i + 1),
                                 {x, 0, 0}, {140, 200});
        // Missions start locked; the button is handed to the LevelSelectionScript below through
        // MissionslevelsHolder.
        mission.interactable = false;
        mission.bind(screen, "SelectLevel", i);
        // The lock stands above the caption, which stays readable.
        image(s, "lock", mission.object(), "lock", {0, 55, 0}, {60, 60}, kLockedColor);
        image(s, "ImagMissionsHover", mission.object(), "mission_hover", {0, 0, 0}, {150, 210},
              {1, 0.85f, 0.3f, 0.5f})
            .object()
            .setActive(false);
        // Added in mission order, so the position in this list equals the index i bound to
        // SelectLevel, while the caption shows i + 1.
        screen.MissionslevelsHolder.push_back(&mission);
    }

    Button& campaign = button(s, "CampaignPlay", story, "Play Mission", {300, -200, 0}, {280, 72});
    campaign.bind(screen, "PlayInStoryMode");
    screen.CampaignPlayBtn = &campaign.object();
    button(s, "SurvivalPlay", story, "Survival", {-300, -200, 0}, {280, 72})
        .bind(screen, "PlayInSurvivalMode");
    Button& back = button(s, "Back", story, "Back", {-520, 300, 0}, {160, 56});
    back.bind(l.menu, "EnableMenu", arg(*l.mainPanel));
    back.bind(l.menu, "Back_To_MainMenu");

    // The fog is made after the buttons, so it lies over them; letting the pointer through keeps
    // them usable while it shows.
    SceneObject& fog = panel(s, "StoryFog", &story, {0.7f, 0.7f, 0.7f, 0.5f});
    fog.setActive(false);
    passPointerThrough(fog);
    screen.Fog = &fog;

    // The overlay's bar loads the mission scene as soon as the overlay shows.
    SceneObject& loading = panel(s, "StoryLoading", &story, kOverlayColor);
    // Hidden before the loader is added, because showing the overlay is what starts the load.
    loading.setActive(false);
    label(s, "Label", loading, "Loading...", {0, 60, 0}, 32);
    Image& bar = image(s, "Bar", loading, "loading_bar", {0, 0, 0}, {600, 30}, {0.3f, 0.8f, 0.3f, 1});
    bar.setFillAmount(0);
    LoadingBarScript& loader = loading.addComponent<LoadingBarScript>();
    loader.index_ = kStoryScene;
    loader.loadingImage = &bar;
    loader.progressText = &label(s, "Percent", loading, "0%", {0, -50, 0}, 24);
    screen.Loading = &loading;
}

// One grid of level buttons for each map with levels, the first one shown.
std::vector<SceneObject*> buildLevelGrids(Scene& s, SceneObject& levels, LevelSelection& screen) {
    std::vector<SceneObject*> grids;
    for (int k = 0; k < kMapsWithLevels; ++k) {
        SceneObject& holder =
            widget(s, "Map" + std::to_string(k) + "Levels", &levels, {0, -70, 0}, {1000, 420});
        holder.setActive(k == 0);  // the panel opens on map 0
        SceneObject& grid = widget(s, "Grid", &holder, {0, 0, 0}, {1000, 420});
        for (int i = 0; i < kLevelsPerMap; ++i) {
            // Eight levels to a row, 120 apart, with rows 150 apart going down. Integer arithmetic
            // gives the cell: level index 9 falls in column 9 % 8 = 1 and row 9 / 8 = 1, so it
            // stands at x -300, y 0.
            Vec3 at{-420.f + 120.f * static_cast<float>(i % 8), 150.f - 150.f * static_cast<float>(i / 8), 0};
            Button& level =
                button(s, "Level" + std::to_string(i), grid, std::to_string(i + 1), at, {100, 100});
            level.interactable = false;
            // LoadLevel receives only the level's index within its map, the same numbers on each
            // map. Which map is meant comes from the earlier press on a map button, which passes k
            // to SelectMission.
            level.bind(screen, "LoadLevel", i);
            image(s, "hover", level.object(), "level_hover", {0, 0, 0}, {112, 112}, {1, 0.85f, 0.3f, 0.5f})
                .object()
                .setActive(false);
            // A locked level keeps its number, with a lock in its corner.
            image(s, "StarImage", level.object(), "lock", {30, 30, 0}, {32, 32}, {0.85f, 0.85f, 0.85f, 1});
        }
        // Holder and grid are added together, once per map, so index k means the same map in both
        // lists.
        screen.LevelObjHolderParent.push_back(&holder);
        screen.LevelObjHolder.push_back(&grid);
        grids.push_back(&grid);
    }
    return grids;
}

// A button for each map: locked until it opens, showing its level grid once chosen.
void buildMapButtons(Scene& s, SceneObject& levels, LevelSelection& screen,
                     const std::vector<SceneObject*>& grids) {
    SceneObject& maps = widget(s, "Maps", &levels, {0, 210, 0}, {1200, 120});
    for (int k = 0; k < kLobbyMaps; ++k) {
        // Maps without levels yet say so.
        const std::string caption =
            k < kMapsWithLevels ? kMapNames[k] : std::string(kMapNames[k]) + " (soon)";
        // Buttons stand 150 apart from x -525. Button 7 lands at 525, so the row is centred for
        // eight maps; another count would need a new starting point. At 140 wide they leave gaps
        // of 10.
        Button& map = button(s, "Map" + std::to_string(k), maps, caption,
                             {-525.f + 150.f * static_cast<float>(k), 0, 0}, {140, 100});
        map.interactable = false;
        // Child 1: the lock, which tells when the map opens; in a corner, clear of the name.
        Image& lock = image(s, "Lock" + std::to_string(k), map.object(), "lock", {50, 32, 0}, {32, 32},
                            {0.85f, 0.85f, 0.85f, 1});
        // The lock has a Button of its own, so pressing it can ask for the warning about map k
        // while the map's button is not interactable.
        Button& why = lock.object().addComponent<Button>();
        why.bind(screen, "WarningMsg", k);
        // The hover and the glow are made after the lock, which keeps the lock at child 1. Putting
        // another child before it would shift that position.
        SceneObject& hover =
            image(s, "Hover", map.object(), "map_hover", {0, 0, 0}, {150, 110}, {1, 0.85f, 0.3f, 0.5f})
                .object();
        hover.setActive(false);
        SceneObject& glow =
            image(s, "Glow", map.object(), "map_glow", {0, 0, 0}, {160, 120}, {1, 1, 0.6f, 0.4f}).object();
        glow.setActive(false);
        map.bind(screen, "MapSelection", k);
        // A map without levels has only MapSelection bound. The check also guards the lookup
        // below, since grids holds just kMapsWithLevels entries and a larger k would read past its
        // end.
        if (k < kMapsWithLevels) {
            map.bind(screen, "SelectMission", k);
            map.bind(screen, "Earning_Reward");
            // The grid of the chosen map shows once the map has been selected.
            showcube& reveal = map.object().addComponent<showcube>();
            reveal.cube = grids[static_cast<size_t>(k)];
            map.bind(reveal, "sShowcube");
        }
        // All three lists grow once for each map, with or without levels, so k stays a common
        // index.
        screen.MissionHolder.push_back(&map);
        screen.MissionHover.push_back(&hover);
        screen.Glow.push_back(&glow);
    }
}

// The locked-map warning, the fog over the panel and the loading overlay.
void buildLevelOverlays(Scene& s, SceneObject& levels, LevelSelection& screen) {
    SceneObject& warning = panel(s, "Warning", &levels, {0.15f, 0.05f, 0.05f, 0.95f});
    // Shrinks the stretched panel to the middle of its parent: 0.3 to 0.7 of the width and 0.35 to
    // 0.65 of the height. On a 1280 by 720 parent that is about 512 by 216, wide enough for the
    // 480 of the message.
    warning.getComponent<RectTransform>()->anchorMin = {0.3f, 0.35f};
    warning.getComponent<RectTransform>()->anchorMax = {0.7f, 0.65f};
    warning.setActive(false);
    screen.WarningText = &label(s, "Message", warning, "", {0, 30, 0}, 22, {480, 80});
    closer(s, "WarningOk", warning, "OK", {0, -60, 0}, {&warning});
    TweenAnimation& punch = warning.addComponent<TweenAnimation>();
    punch.id = "punch";
    punch.type = TweenAnimation::Type::punchScale;
    punch.amount = {0.2f, 0.2f, 0.2f};
    punch.time = 0.5f;
    // The punch does not play merely because the warning appears; it has to be started. Ignoring
    // the time scale lets it run even while game time is stopped.
    punch.playOnEnable = false;
    punch.ignoreTimeScale = true;
    screen.WarningObj = &warning;

    SceneObject& fog = panel(s, "LevelFog", &levels, {0.7f, 0.7f, 0.7f, 0.4f});
    fog.setActive(false);
    passPointerThrough(fog);
    screen.fog = &fog;
    SceneObject& fog2 = panel(s, "LevelFog2", &levels, {0.6f, 0.6f, 0.6f, 0.3f});
    fog2.setActive(false);
    passPointerThrough(fog2);
    screen.fog2 = &fog2;
    // Unlike the two fogs, this overlay does not let the pointer through, so it shields the
    // controls under it while it shows.
    SceneObject& loading = panel(s, "LevelLoading", &levels, kOverlayColor);
    loading.setActive(false);
    label(s, "Label", loading, "Loading...", {0, 0, 0}, 32);
    screen.loading = &loading;
}

void buildLevelPanel(Lobby& l) {
    Scene& s = l.s;
    SceneObject& levels = panel(s, "LevelPanel", &l.canvas);
    l.addPanel(levels);
    LevelSelection& screen = levels.addComponent<LevelSelection>();
    // The title rests at y 320 and is given 326 as the end of its motion.
    sway<VerticalRotation>(label(s, "Title", levels, "Select Map", {0, 320, 0}, 36, {500, 60}).object(), "y",
                           326, 1.2f);
    screen.EarningText = &label(s, "Coins", levels, "0", {520, 320, 0}, 24, {200, 40});

    // Grids first, so the map buttons can show theirs.
    const std::vector<SceneObject*> grids = buildLevelGrids(s, levels, screen);
    buildMapButtons(s, levels, screen, grids);

    Button& playBtn = button(s, "LevelPlay", levels, "Play", {480, -320, 0});
    playBtn.bind(screen, "Play");
    screen.PlayBtn = &playBtn;
    Button& freeCash = button(s, "FreeCash", levels, "Free Cash", {-480, -320, 0});
    freeCash.bind(screen, "FreeCashVideo");
    pulse(freeCash);
    // The Back buttons of the story, shop and settings panels also call EnableMenu with the main
    // panel. This one calls only BackButton on the screen, so what follows is decided there.
    button(s, "Back", levels, "Back", {-520, 320, 0}, {160, 56}).bind(screen, "BackButton");

    // Built last so that the warning, the fogs and the loading overlay cover the Play, Free Cash
    // and Back buttons as well.
    buildLevelOverlays(s, levels, screen);
}

void buildShopPanel(Lobby& l) {
    Scene& s = l.s;
    SceneObject& shop = panel(s, "ShopPanel", &l.canvas, {0.1f, 0.1f, 0.12f, 0.7f});
    l.addPanel(shop);
    l.shopPanel = &shop;
    GunSelectionScript& gs = shop.addComponent<GunSelectionScript>();
    gs.gunselection = &shop;
    label(s, "Title", shop, "Weapons", {0, 320, 0}, 36, {500, 60});
    gs.TotalEarning = &label(s, "Coins", shop, "0", {520, 320, 0}, 24, {200, 40});
    l.menu.GunPanelEarningText = &label(s, "Balance", shop, "", {520, 280, 0}, 18, {200, 30});

    // The weapon models stand in front of the lobby camera, one shown at a time.
    SceneObject& models = s.createObject("GunsObject", &shop);
    models.transform().setLocalPosition(kWeaponStand);
    SceneObject& gunModels = s.createObject("GunModels", &models);
    // Weapon k of the catalogue becomes entry k of gs.Guns, the same number that its tab passes to
    // ChangeWeapon. Here kShopWeapons alone is the count, while catalogue::kShopWeapons is the
    // table it indexes.
    for (int k = 0; k < kShopWeapons; ++k) {
        SceneObject& gun = shopWeaponModel(s, gunModels, k);
        gun.transform().setLocalEulerAngles({0, 90, 0});  // side on to the stand's camera
        gun.addComponent<GunRotator>().speed = 1;         // a slow turn that shows every side
        gs.Guns.push_back(&gun);
        // Its picture on the stand, lit and named, shows while the weapon does.
        Image& picture = image(s, "Picture" + std::to_string(k), shop,
                               catalogue::kShopWeapons[static_cast<size_t>(k)].label, {0, 50, 0}, {660, 250});
        // The picture is for show only and must not catch clicks meant for the controls around it.
        picture.pointerTarget = false;
        picture.object().setActive(false);
        gun.addComponent<OnEnableDisable>().TempObj = &picture.object();
    }
    gs.GunsObject = &models;
    gs.gunModels = &gunModels;

    gs.PriceofGun = &label(s, "Price", shop, "0", {0, -150, 0}, 28);
    // The power bar fills each time the shop shows.
    label(s, "PowerLabel", shop, "Power", {-330, -100, 0}, 20, {120, 30});
    Image& power = image(s, "PowerBar", shop, "power_bar", {0, -100, 0}, {500, 20}, {0.9f, 0.55f, 0.15f, 1});
    power.setFillAmount(0.75f);
    TweeningForFillAmount& fill = power.object().addComponent<TweeningForFillAmount>();
    // The helper object for the tween is made without a parent, so hiding the shop does not
    // deactivate it along with the bar.
    fill.tweenobj = &s.createObject("PowerBarTween");
    Button& buy = button(s, "Buy", shop, "Buy", {-130, -230, 0});
    buy.bind(gs, "Buy_Weapon");
    gs.Buy = &buy;
    Button& select = button(s, "Select", shop, "Select", {130, -230, 0});
    select.bind(gs, "SelectWeapon");
    gs.select = &select;
    Button& next = button(s, "Next", shop, ">", {420, 0, 0}, {80, 80});
    next.bind(gs, "NextWeapon");
    gs.NextBtn = &next;
    Button& previous = button(s, "Previous", shop, "<", {-420, 0, 0}, {80, 80});
    previous.bind(gs, "PreviousWeapon");
    gs.PreviousBtn = &previous;
    SceneObject& tabs = widget(s, "Tabs", &shop, {0, 230, 0}, {1100, 60});
    // One tab a weapon, centred on the row; more weapons than fit make the tabs narrower.
    const float pitch = std::min(120.f, 1100.f / static_cast<float>(kShopWeapons));
    // The offset is counted from the middle of the row in floating point, so even counts come out
    // centred too. Four weapons at a pitch of 120 stand at -180, -60, 60 and 180.
    for (int k = 0; k < kShopWeapons; ++k)
        button(s, "Tab" + std::to_string(k), tabs, catalogue::kShopWeapons[static_cast<size_t>(k)].label,
               {pitch * (static_cast<float>(k) - static_cast<float>(kShopWeapons - 1) / 2), 0, 0},
               {pitch - 8, 50})
            .bind(gs, "ChangeWeapon", k);

    button(s, "FreeCoins", shop, "Free Coins", {-480, -320, 0}).bind(gs, "FreeCoins");
    Button& go = button(s, "Play", shop, "Play", {480, -320, 0});
    // Play has two listeners: the shop script's OnLoading and the controller's PlaySelection, the
    // same operation that the main panel's Play button calls.
    go.bind(gs, "OnLoading");
    go.bind(l.menu, "PlaySelection");
    Button& back = button(s, "Back", shop, "Back", {-520, 320, 0}, {160, 56});
    back.bind(gs, "Back_Btn_GunSelction");
    back.bind(l.menu, "EnableMenu", arg(*l.mainPanel));

    SceneObject& message = panel(s, "NoCoinsMessage", &shop, {0.15f, 0.05f, 0.05f, 0.95f});
    message.getComponent<RectTransform>()->anchorMin = {0.3f, 0.35f};
    message.getComponent<RectTransform>()->anchorMax = {0.7f, 0.65f};
    message.setActive(false);
    label(s, "Message", message, "Not enough coins!", {0, 30, 0}, 26, {480, 60});
    // Besides hiding the message, OK switches the weapon models on, so they are there once it
    // closes.
    closer(s, "NoCoinsOk", message, "OK", {0, -60, 0}, {&message}, {&gunModels});
    gs.NoEnoughCoins = &message;

    SceneObject& loading = panel(s, "ShopLoading", &shop, kOverlayColor);
    loading.setActive(false);
    label(s, "Label", loading, "Loading...", {0, 0, 0}, 32);
    gs.MainLoading = &loading;

    // Opening the shop again shows the weapons as they were before play or a message.
    Button& open = button(s, "ShopButton", *l.mainPanel, "Weapons", {0, -160, 0}, {300, 70});
    open.bind(l.menu, "EnableMenu", arg(shop));
    PanelSwitch& reset = open.object().addComponent<PanelSwitch>();
    reset.show = {ref(models), ref(gunModels)};
    reset.hide = {ref(loading), ref(message)};
    open.bind(reset, "Apply");
    // Unlocking weapons takes the player to them.
    l.unlockWeapons->bind(l.menu, "EnableMenu", arg(shop));
    l.unlockWeapons->bind(reset, "Apply");
}

// Reset Progress asks first and says what goes.
void buildResetConfirmation(Lobby& l, SceneObject& settings) {
    Scene& s = l.s;
    SceneObject& confirm = panel(s, "ResetConfirm", &settings, kOverlayColor);
    confirm.setActive(false);
    label(s, "Message", confirm,
          "Reset all progress? Your coins, weapons, unlocked maps and levels, story progress, daily rewards "
          "and settings will be lost for good.",
          {0, 80, 0}, 24, {900, 120});
    // Yes both deletes the saved keys and closes the question; Keep only closes it. The deletion
    // is bound nowhere else, so progress goes only after this second press.
    Button& yes = button(s, "ResetYes", confirm, "Reset", {-140, -60, 0}, {200, 64}, {0.75f, 0.2f, 0.15f, 1});
    yes.bind(l.menu, "_DeleteAllKeys");
    PanelSwitch& close = yes.object().addComponent<PanelSwitch>();
    close.hide.push_back(ref(confirm));
    yes.bind(close, "Apply");
    closer(s, "ResetNo", confirm, "Keep", {140, -60, 0}, {&confirm});
    Button& ask = button(s, "ResetProgress", settings, "Reset Progress", {0, -240, 0}, {280, 64});
    PanelSwitch& open = ask.object().addComponent<PanelSwitch>();
    open.show.push_back(ref(confirm));
    ask.bind(open, "Apply");
}

void buildSettingsPanel(Lobby& l, AudioSource& sound, AudioSource& music) {
    Scene& s = l.s;
    SceneObject& settings = panel(s, "SettingsPanel", &l.canvas);
    l.addPanel(settings);
    slideIn(settings, Tweenbuttons::bringToDown);
    GameSettingsManager& gm = settings.addComponent<GameSettingsManager>();
    label(s, "Title", settings, "Settings", {0, 300, 0}, 36, {500, 60});

    // Makes one labelled slider whose changes go to the operation op of the settings manager. The
    // starting value is set without notifying and before the listener is added, so building the
    // screen does not count as a change by the player.
    auto slider = [&](const char* name, const char* caption, float y, const char* op) -> Slider& {
        SceneObject& o = widget(s, name, &settings, {100, y, 0}, {500, 40});
        o.addComponent<Image>("slider").color = {0.3f, 0.3f, 0.3f, 1};
        Slider& sl = o.addComponent<Slider>();
        sl.setValueWithoutNotify(1);
        sl.onValueChanged.push_back(UiAction{Ref<Component>(&gm), op, {}});
        label(s, "Label", settings, caption, {-300, y, 0}, 22, {200, 40});
        return sl;
    };
    gm.soundSlider = &slider("SoundSlider", "Sound", 160, "OnSliderValueChanged");
    gm.musicSlider = &slider("MusicSlider", "Music", 80, "OnSliderValueChangedMusic");
    // The manager gets the same two sources that buildLobbyScene created, so the sliders have the
    // lobby's own sound and music to work on.
    gm.sound = &sound;
    gm.music = &music;

    SceneObject& quality = widget(s, "Quality", &settings, {0, -60, 0}, {1100, 80});
    const auto& names = QualitySettings::names();
    for (int q = 0; q < QualitySettings::count(); ++q) {
        // One button for each quality level the platform reports, 150 apart from x -450. Level 3
        // is at 0 and seven levels would fill the row evenly. The index q is both the argument of
        // SetQuality and the position in GlowImages.
        Button& b = button(s, "Quality" + std::to_string(q), quality, names[static_cast<size_t>(q)],
                           {-450.f + 150.f * static_cast<float>(q), 0, 0}, {140, 60});
        b.bind(gm, "SetQuality", q);
        Image& glow = image(s, "Glow", b.object(), "quality_glow", {0, 0, 0}, {150, 70}, {1, 1, 0.6f, 0.5f});
        glow.object().setActive(false);
        gm.GlowImages.push_back(&glow);
    }

    // Inside this lambda music is a flag that chooses what the switch controls; it hides the
    // AudioSource parameter of the same name.
    auto soundSwitch = [&](const char* name, float x, bool music) {
        Button& b = button(s, name, settings, "", {x, -150, 0}, {220, 60});
        SoundSwitch& sw = b.object().addComponent<SoundSwitch>();
        sw.music = music;
        // The caption is looked up by name and the result is used unchecked, so the child that
        // button() makes has to be called "Label". The difficulty button below relies on the same
        // name.
        sw.caption = b.object().findChild("Label")->getComponent<Text>();
        b.bind(sw, "Toggle");
    };
    soundSwitch("SoundSwitch", -130, false);
    soundSwitch("MusicSwitch", 130, true);
    // How hard the enemies fight: one button steps Easy, Normal, Hard.
    Button& difficulty = button(s, "DifficultySwitch", settings, "", {400, -150, 0}, {260, 60});
    DifficultySwitch& stepper = difficulty.object().addComponent<DifficultySwitch>();
    stepper.caption = difficulty.object().findChild("Label")->getComponent<Text>();
    difficulty.bind(stepper, "Next");
    buildResetConfirmation(l, settings);
    Button& back = button(s, "Back", settings, "Back", {-520, 300, 0}, {160, 56});
    back.bind(l.menu, "SettignsPanelFalse");
    back.bind(l.menu, "EnableMenu", arg(*l.mainPanel));

    // The way in mirrors the Back button above: each calls one settings operation and then
    // EnableMenu, here with the settings panel and there with the main panel.
    Button& open = button(s, "SettingsButton", *l.mainPanel, "Settings", {480, 200, 0});
    giveIcon(open, "settings");
    open.bind(l.menu, "SettignsPanelTrue");
    open.bind(l.menu, "EnableMenu", arg(settings));
    // Last, so that each of these panels covers the whole settings screen.
    buildOptionPanels(s, settings);
}

void buildQuitAndPrivacy(Lobby& l) {
    Scene& s = l.s;
    SceneObject& quit = panel(s, "QuitPanel", &l.canvas, kOverlayColor);
    l.addPanel(quit);
    label(s, "Message", quit, "Do you want to quit?", {0, 60, 0}, 30, {600, 60});
    button(s, "Yes", quit, "Yes", {-140, -40, 0}).bind(l.menu, "YesQuit");
    Button& no = button(s, "No", quit, "No", {140, -40, 0});
    no.bind(l.menu, "NoQuit");
    no.bind(l.menu, "EnableMenu", arg(*l.mainPanel));
    // Completes the Quit button of the main panel, which could not name this panel when it was
    // made. menu.quitbutton must already be set.
    l.menu.quitbutton->getComponent<Button>()->bind(l.menu, "EnableMenu", arg(quit));

    // Kept out of the controller's list, so it has no panel index and must be hidden by hand here.
    // Its own show and hide operations control it instead of EnableMenu.
    SceneObject& privacy = panel(s, "PrivacyPanel", &l.canvas, kOverlayColor);
    privacy.setActive(false);
    slideIn(privacy, Tweenbuttons::slideToLeftSide);
    label(s, "Message", privacy, kPrivacySummary, {0, 120, 0}, 24, {900, 90});
    button(s, "Read", privacy, "Read Policy", {0, 20, 0}, {280, 64})
        .bind(l.menu, "PrivacyPolicy", Constant::PrivacyPolicyUrl);
    button(s, "MoreInfo", privacy, "What We Keep", {0, -60, 0}, {280, 64}).bind(l.menu, "ppseton");
    button(s, "Close", privacy, "Close", {0, -240, 0}, {200, 60}).bind(l.menu, "PrivacyPolicyHidePanel");
    // A child of the privacy panel, made last so that it covers that panel's text and buttons; it
    // also vanishes whenever the privacy panel is hidden.
    SceneObject& note = panel(s, "PolicyNote", &privacy, {0.1f, 0.1f, 0.1f, 0.95f});
    note.setActive(false);
    label(s, "Message", note,
          "What we keep: your progress and settings, in a file on this device. Nothing is sent anywhere.",
          {0, 40, 0}, 22, {900, 60});
    button(s, "Hide", note, "OK", {0, -60, 0}, {160, 56}).bind(l.menu, "ppsetoff");
    l.menu.privacyPolicyPanel = &privacy;
    l.menu.pPPolicy = &note;
}

}  // namespace

// Entry point that fills an empty lobby scene. The sounds, the controller and the canvas come
// first because the panel builders need references to them.
void buildLobbyScene(Scene& s) {
    SceneObject& sounds = s.createObject("LobbySound");
    AudioSource& sound = sounds.addComponent<AudioSource>();
    sound.clip = {"button_click", 0.2f};
    // The click waits until it is asked for, while the theme below keeps the default start and
    // loops.
    sound.playOnAwake = false;
    SceneObject& tunes = s.createObject("LobbyMusic");
    AudioSource& music = tunes.addComponent<AudioSource>();
    music.clip = {"lobby_theme", 95};
    music.loop = true;
    music.music = true;

    SceneObject& controller = s.createObject("MainMenuManager");
    MainMenuScript& menu = controller.addComponent<MainMenuScript>();
    menu.Mission1 = kMapScenes[0];
    menu.Mission2 = kMapScenes[1];
    menu.Mission3 = kMapScenes[2];

    SceneObject& canvas = s.createObject("LobbyCanvas");
    canvas.addComponent<Canvas>();
    // Positions in this file are measured from the centre of the parent with y upwards, so on this
    // canvas x runs from -640 to 640 and y from -360 to 360. A title at y 280 is thus near the top
    // edge.
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    Lobby l{s, canvas, menu};

    // The balance shown above every panel and its title, on a canvas of its own drawn over the
    // lobby's (the calendar's overlay still covers it); it never takes a click from what is under it.
    SceneObject& barCanvas = s.createObject("CoinBarCanvas");
    barCanvas.addComponent<Canvas>().sortingOrder = 1;
    barCanvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    SceneObject& coinBar = widget(s, "CoinBar", &barCanvas, {0, 340, 0}, {260, 40});
    coinBar.addComponent<Image>("coin_bar").color = {0, 0, 0, 0.5f};
    menu.EarningText = &label(s, "Coins", coinBar, "", {0, 0, 0}, 22, {240, 40});
    sway<HorizontalRotation>(
        image(s, "CoinIcon", coinBar, "coin", {-110, 0, 0}, {30, 30}, {1, 0.8f, 0.2f, 1}).object(), "z", 15,
        0.8f);
    passPointerThrough(barCanvas);

    // Panels 0 main, 1 story and survival, 2 levels (the play choices open 2 and 1), then the others.
    buildMainPanel(l);
    buildStoryPanel(l);
    buildLevelPanel(l);
    buildShopPanel(l);
    buildSettingsPanel(l, sound, music);
    buildQuitAndPrivacy(l);
    // Has to follow buildShopPanel, which sets the pointer dereferenced here.
    buildLobbyShowcase(s, *l.shopPanel);

    buildMenuTransition(s, canvas, menu);

    SceneObject& calendar = buildDailyRewardPanel(s, &canvas);
    // Added to the main panel at the end because it needs the DailyReward component of the
    // calendar, which exists only once the reward panel has been built.
    button(s, "CalendarButton", *l.mainPanel, "Calendar", {-480, 40, 0})
        .bind(require(Ref<DailyReward>(calendar.getComponent<DailyReward>()), "the calendar"),
              "OpenCalendar");
}

}  // namespace fo::content

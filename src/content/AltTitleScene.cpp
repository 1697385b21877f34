/*
 * Builds the title scene in code: a title canvas with its panels, and a separate canvas for
 * choosing a soldier. One Menu drives the title panels and one BusManager the soldier screen, each
 * receiving pointers to the objects it shows, hides or fills in. Buttons reach them through
 * operation names given as strings, which the compiler does not check, so renaming an operation
 * means changing its binding here too. The controllers must exist before the buttons bound to
 * them, and the stored mode index decides which mode is lit at first.
 */
#include <string>
#include <vector>

#include "content/FrontEnd.h"
#include "content/LobbyScene.h"
#include "content/SceneLink.h"
#include "content/Widgets.h"
#include "menus/BusManager.h"
#include "menus/CoinsUpdate.h"
#include "menus/Menu.h"
#include "menus/RewardedAdHandler.h"
#include "menus/ShopCatalogue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Shape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Constant.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo::content {

FO_DEFINE(FreeCoinsOffer, FO_OP(Watch))

// The title screen's video offer: 1000 coins for a completed video.
void FreeCoinsOffer::Watch() {
    // ShowAd takes no argument, so this stored flag is what marks the request as the coin offer,
    // and it is written before the ad is asked for.
    keys::FreeCoins.set(1);
    require(RewardedAdHandler::instance, "RewardedAdHandler.instance").ShowAd();
}

namespace {

constexpr Color kOverlay{0.05f, 0.06f, 0.05f, 0.95f};

// Hides what is listed and shows the rest when pressed, after the button's own bindings.
void also(Button& b, std::vector<SceneObject*> show, std::vector<SceneObject*> hide = {}) {
    // Each call adds another PanelSwitch to the button's own object. Call it after the other
    // bindings so that the switch has the last word on what is visible.
    PanelSwitch& sw = b.object().addComponent<PanelSwitch>();
    for (SceneObject* o : show) sw.show.emplace_back(o);
    for (SceneObject* o : hide) sw.hide.emplace_back(o);
    b.bind(sw, "Apply");
}

// The mode the player means to play, stored for the screens that follow; the chosen one is lit.
void buildModeChoice(Scene& s, SceneObject& main, Menu& menu) {
    // The position in this list is the number passed to ModeSelection and compared with the stored
    // ModeIndex, so reordering the names changes what a saved choice means.
    constexpr const char* kModes[] = {"Campaign", "Courses", "Versus"};
    label(s, "ModeCaption", main, "Mode", {-480, 200, 0}, 20, {200, 30});
    std::vector<SceneObject*> marks;
    std::vector<Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        const float y = 150.f - 64.f * static_cast<float>(i);
        Button& b = button(s, std::string("Mode") + kModes[i], main, kModes[i], {-480, y, 0}, {200, 54});
        b.bind(menu, "ModeSelection", i);
        // The mark is a child of its button and sits just outside its left edge: the button
        // reaches to -100 and the mark covers -118 to -106.
        SceneObject& mark = image(s, std::string("Chosen") + kModes[i], b.object(), "mode_mark", {-112, 0, 0},
                                  {12, 44}, {0.95f, 0.75f, 0.2f, 1})
                                .object();
        // A stored index outside 0 to 2 would light none of the three.
        mark.setActive(keys::ModeIndex.get() == i);
        marks.push_back(&mark);
        buttons.push_back(&b);
    }
    // A second pass, because each button needs the marks of the other two, which exist only once
    // the first loop is done. Pressing Courses, for example, shows mark 1 and hides marks 0 and 2.
    for (int i = 0; i < 3; ++i) {
        std::vector<SceneObject*> others;
        for (int j = 0; j < 3; ++j)
            if (j != i) others.push_back(marks[static_cast<size_t>(j)]);
        also(*buttons[static_cast<size_t>(i)], {marks[static_cast<size_t>(i)]}, others);
    }
}

void buildTitlePanels(Scene& s, SceneObject& canvas, Menu& menu) {
    SceneObject& main = screenPanel(s, "MainMenuPanel", &canvas, {0.06f, 0.08f, 0.06f, 0.55f});
    menu.MainMenuPanel = &main;
    label(s, "Title", main, "FIELD OPS  -  SPECIAL FORCES", {0, 280, 0}, 44, {900, 70});
    Text& coins = label(s, "Coins", main, "0", {520, 320, 0}, 24, {200, 40});
    menu.totalearning = &coins;
    // CoinsUpdate and the menu's totalearning hold the same text object, so both can write this
    // label.
    main.addComponent<CoinsUpdate>().CoinsText = &coins;

    Button& play = button(s, "Play", main, "Play", {0, 120, 0}, {300, 80});
    play.bind(menu, "Play");
    menu.playbutton = &play.object();
    // The object is named Shop and calls the menu's shop operation, although its caption offers
    // free coins.
    button(s, "Shop", main, "Free Coins", {0, 20, 0}, {300, 70}).bind(menu, "shop");
    buildModeChoice(s, main, menu);
    linkButton(s, "Lobby", main, "Back to Lobby", {0, -80, 0}, scenes::kLobby, {300, 70});
    button(s, "RateUs", main, "Rate Us", {-480, -200, 0}).bind(menu, "RateUs");
    button(s, "MoreApps", main, "More Games", {-480, -280, 0}).bind(menu, "MoreApps");
    button(s, "Privacy", main, "Privacy", {480, -280, 0}).bind(menu, "PrivacyPolicyShowPanel");
    Button& quit = button(s, "Quit", main, "Quit", {480, -200, 0});
    quit.bind(menu, "ExitFun");
    menu.quitbutton = &quit.object();

    SceneObject& exit = screenPanel(s, "ExitPanel", &canvas, kOverlay);
    // The question panels are built inactive and handed to the menu by pointer, which is how it
    // can reach them later.
    exit.setActive(false);
    menu.exitPanel = &exit;
    label(s, "Message", exit, "Do you want to quit?", {0, 60, 0}, 30, {600, 60});
    button(s, "Yes", exit, "Yes", {-140, -40, 0}).bind(menu, "YesExit");
    Button& stay = button(s, "No", exit, "No", {140, -40, 0});
    // One press runs both operations, so declining to quit also goes through the same return to
    // the main menu as the other panels.
    stay.bind(menu, "NoQuit");
    stay.bind(menu, "Back_To_MainMenu");

    SceneObject& video = screenPanel(s, "WatchVideoPanel", &canvas, kOverlay);
    video.setActive(false);
    menu.WatchVideo = &video;
    label(s, "Message", video, "Watch a video for 1000 coins?", {0, 60, 0}, 30, {700, 60});
    Button& watch = button(s, "Watch", video, "Watch", {-140, -40, 0});
    // The offer component lives on the video panel itself. Watching and declining share
    // Nowatchvideo, but only declining also calls Back_To_MainMenu.
    watch.bind(video.addComponent<FreeCoinsOffer>(), "Watch");
    watch.bind(menu, "Nowatchvideo");
    Button& noThanks = button(s, "NoThanks", video, "No Thanks", {140, -40, 0});
    noThanks.bind(menu, "Nowatchvideo");
    noThanks.bind(menu, "Back_To_MainMenu");

    SceneObject& privacy = screenPanel(s, "PrivacyPolicyPanel", &canvas, kOverlay);
    privacy.setActive(false);
    menu.privacyPolicyPanel = &privacy;
    label(s, "Message", privacy, kPrivacySummary, {0, 130, 0}, 24, {900, 100});
    // This button passes the policy address as the binding's argument, while the page button below
    // calls an operation that gets none.
    button(s, "Read", privacy, "Read Policy", {0, 20, 0}, {280, 64})
        .bind(menu, "PrivacyPolicy", Constant::PrivacyPolicyUrl);
    button(s, "PolicyPage", privacy, "www.fieldops-game.com/privacy-policy", {0, -60, 0}, {520, 48},
           {0.2f, 0.3f, 0.5f, 1}, 18)
        .bind(menu, "visitPrivacyPolicy");
    button(s, "Accept", privacy, "OK", {-160, -140, 0}, {200, 60}).bind(menu, "HidePrivacyPolicypanel");
    Button& close = button(s, "Close", privacy, "Close", {160, -140, 0}, {200, 60});
    close.bind(menu, "PrivacyPolicyHidePanel");
    close.bind(menu, "Back_To_MainMenu");
    // Added after both bindings, so the main panel is shown as the last step of closing.
    also(close, {&main});

    menu.loading = &loadingOverlay(s, canvas);
}

// The fifteen soldiers on their stand, one shown at a time.
void buildCharacterModels(Scene& s, BusManager& shop) {
    // Each pass adds exactly one entry to each of the shop's five lists, so index k means the same
    // soldier in all of them. Skipping an entry in one list would shift the prices or stats of the
    // soldiers after it.
    for (size_t k = 0; k < catalogue::kCharacters.size(); ++k) {
        const catalogue::Character& c = catalogue::kCharacters[k];
        SceneObject& soldier = s.createObject(std::string("Character") + std::to_string(k));
        soldier.transform().setPosition({1.6f, 0.9f, 0});
        soldier.addComponent<Shape>(Shape::Kind::Capsule, Vec3{0.6f, 1.8f, 0.6f}, c.color);
        // As a child of the soldier the helmet is shown and hidden with him; its local height of
        // 0.95 above his 0.9 puts it at 1.85.
        SceneObject& helmet = s.createObject("Helmet", &soldier);
        helmet.transform().setLocalPosition({0, 0.95f, 0});
        helmet.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.45f, 0.3f, 0.45f}, c.color);
        // Only the first soldier starts visible, in step with the Previous button, which starts
        // hidden.
        soldier.setActive(k == 0);
        shop.player.emplace_back(&soldier);
        shop.price.push_back(c.price);
        shop.acclration.push_back(c.acceleration);
        shop.topSpeed.push_back(c.topSpeed);
        shop.nitro.push_back(c.nitro);
    }
}

// A row of the fifteen soldiers' portraits: a click shows that soldier.
void buildPortraits(Scene& s, SceneObject& canvas, BusManager& shop) {
    const float n = static_cast<float>(catalogue::kCharacters.size());
    for (size_t k = 0; k < catalogue::kCharacters.size(); ++k) {
        // Centres the row on x = 0 whatever the number of soldiers. With fifteen, the first stands
        // at -434, the eighth at 0 and the last at 434; the 62 step leaves 8 between portraits 54
        // wide.
        const float x = (static_cast<float>(k) - (n - 1) / 2) * 62.f;
        Button& b = button(s, "Portrait" + std::to_string(k), canvas, "", {x, 250, 0}, {54, 54},
                           catalogue::kCharacters[k].color);
        // The binding carries the index from 0 while the label counts from 1, so the portrait
        // marked 4 selects soldier 3.
        b.bind(shop, "SelectCharacter", static_cast<int>(k));
        label(s, "Number", b.object(), std::to_string(k + 1), {0, 0, 0}, 18, {50, 30});
    }
}

Image& statBar(Scene& s, SceneObject& parent, const char* name, float y) {
    label(s, std::string(name) + "Label", parent, name, {-380, y + 26, 0}, 18, {300, 30});
    image(s, std::string(name) + "Frame", parent, "bar_frame", {-380, y, 0}, {300, 22}, {0, 0, 0, 0.6f});
    // The fill is 4 smaller than the frame in both directions and shares its centre, which leaves
    // a border of 2 all round. The caller keeps the returned image so that the shop can change it.
    Image& bar = image(s, std::string(name) + "Bar", parent, "bar_fill", {-380, y, 0}, {296, 18},
                       {0.95f, 0.7f, 0.2f, 1});
    return bar;
}

void buildCharacterPanel(Scene& s, Menu& menu) {
    SceneObject& canvasObject = screenCanvas(s, "CharacterCanvas");
    Canvas& canvas = *canvasObject.getComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.sortingOrder = 1;
    // Hidden from the start; the menu holds the canvas as GunSelectionPanel. The BusManager sits
    // on this same object, so switching the canvas off also makes the shop component inactive.
    canvasObject.setActive(false);
    menu.GunSelectionPanel = &canvasObject;

    BusManager& shop = canvasObject.addComponent<BusManager>();
    shop.canvas = &canvas;
    // The soldiers are created without a parent, not under this canvas, so switching the canvas
    // off does not hide them.
    buildCharacterModels(s, shop);
    label(s, "Title", canvasObject, "Choose Your Soldier", {0, 320, 0}, 36, {600, 60});
    shop.coins = &label(s, "Coins", canvasObject, "0", {520, 320, 0}, 24, {200, 40});
    label(s, "PriceCaption", canvasObject, "Price", {-380, 80, 0}, 20, {300, 30});
    shop.priceText = &label(s, "Price", canvasObject, "0", {-380, 45, 0}, 28, {300, 40});
    // The soldiers have a balance of their own, apart from the cash the other screens show.
    label(s, "CoinsCaption", canvasObject, "Soldier coins", {380, 320, 0}, 20, {180, 40});
    label(s, "CoinsNote", canvasObject, "Soldiers are bought with soldier coins, kept apart from your cash",
          {330, 288, 0}, 16, {560, 28});
    shop.accelSlider = &statBar(s, canvasObject, "Acceleration", -40);
    shop.topspeedSlider = &statBar(s, canvasObject, "TopSpeed", -110);
    shop.nitroSlider = &statBar(s, canvasObject, "Nitro", -180);

    Button& left = button(s, "Previous", canvasObject, "<", {-120, -40, 0}, {80, 80});
    left.bind(shop, "Previous");
    // The first soldier is on show at the start, so there is nobody before him to go back to.
    left.object().setActive(false);
    shop.left = &left.object();
    Button& right = button(s, "Next", canvasObject, ">", {560, -40, 0}, {80, 80});
    right.bind(shop, "Next");
    shop.right = &right.object();

    Button& buy = button(s, "Buy", canvasObject, "Buy", {120, -260, 0});
    buy.bind(shop, "Buy");
    // Buy and Rent start hidden and Play visible. The shop holds all three objects and can change
    // which of them the shown soldier offers.
    buy.object().setActive(false);
    shop.buyBtn = &buy.object();
    Button& rent = button(s, "Rent", canvasObject, "Rent (Video)", {380, -260, 0});
    rent.bind(shop, "RentCarAd");
    rent.object().setActive(false);
    shop.rentCarBtn = &rent.object();
    Button& play = button(s, "PlayCharacter", canvasObject, "Play", {250, -260, 0});
    play.bind(shop, "Play");
    shop.playBtn = &play.object();
    button(s, "Back", canvasObject, "Back", {-520, 320, 0}, {160, 56}).bind(shop, "Back");
    button(s, "FreeCoins", canvasObject, "Free Coins", {-480, -280, 0}).bind(shop, "FreeCoins");
    button(s, "WatchVideo", canvasObject, "Watch video", {-480, -200, 0}).bind(shop, "WatchAd");
    buildPortraits(s, canvasObject, shop);

    // Being a child of the character canvas, this panel disappears with it even if it was left
    // open.
    SceneObject& broke = screenPanel(s, "NotEnoughPanel", &canvasObject, kOverlay);
    broke.setActive(false);
    label(s, "Message", broke, "Not enough coins for this soldier.", {0, 60, 0}, 28, {700, 60});
    button(s, "OK", broke, "OK", {0, -40, 0}).bind(shop, "ClosePanel");
    shop.notEnoughPanel = &broke;

    AudioSource& sound = s.createObject("ShopSound").addComponent<AudioSource>();
    sound.clip = {"button_click", 0.2f};
    // Keeps the click from sounding by itself when the scene starts.
    sound.playOnAwake = false;
    AudioSource& music = s.createObject("ShopMusic").addComponent<AudioSource>();
    music.clip = {"shop_theme", 80};
    music.loop = true;
    shop.sound = &sound;
    shop.music = &music;
}

}  // namespace

void buildAltTitleScene(Scene& s) {
    menuBackdrop(s, Color{0.3f, 0.33f, 0.25f, 1}, {0, 1.4f, -5});
    SceneObject& controller = s.createObject("MenuManager");
    // Created before either canvas, because both builders store their panels in this menu and the
    // title buttons bind to it.
    Menu& menu = controller.addComponent<Menu>();
    menu.privacyLink = Constant::PrivacyPolicyUrl;
    AudioSource& click = controller.addComponent<AudioSource>();
    click.clip = {"button_click", 0.2f};
    click.playOnAwake = false;
    // Despite the field's name, the menu receives the button-click source here; the soldier screen
    // has a click and a music source of its own.
    menu.MusicButton = &click;

    // Above the character screen, so the quit question shows over it too.
    SceneObject& canvas = screenCanvas(s, "TitleCanvas");
    // The character canvas uses 1, so keep this value higher if either is changed.
    canvas.getComponent<Canvas>()->sortingOrder = 2;
    buildTitlePanels(s, canvas, menu);
    buildCharacterPanel(s, menu);
}

}  // namespace fo::content

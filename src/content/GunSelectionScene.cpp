/*
 * Fills an empty scene with the weapon screen: a stand of guns before a camera, and a canvas with
 * tabs, details, price, buttons and message panels. It decides nothing about prices paid or
 * weapons owned; it hands its objects to one GunSelection component, and the buttons call that
 * component back by method name. Its lists are filled in the same order, so an index k means the
 * same weapon in the guns, prices, glows, details and tab calls.
 */
#include "content/GunSelectionScene.h"

#include <string>
#include <tuple>

#include "content/LobbyScene.h"
#include "content/Widgets.h"
#include "effects/GunRotator.h"
#include "menus/GunSelection.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/Tags.h"

namespace fo::content {
namespace {

// Parallel to kPrices, with the length set in the header. If that constant grows and no name is
// added, the missing entry is a null pointer, from which the std::string built for the details
// cannot be made.
const char* const kWeapons[kStandAloneWeapons] = {"Pistol", "Uzi",    "M16",     "UMP45",    "AK-47",
                                                  "MP5",    "Sniper", "Shotgun", "SC Rifle", "HMG"};
// The first price is 0, which suits the start state below: weapon 0 shown, no lock and no buy
// button. A forgotten entry would also be 0 and show as a free weapon.
constexpr int kPrices[kStandAloneWeapons] = {0, 500, 800, 1000, 1200, 1500, 1800, 2000, 2200, 2500};

// Anchors from corner to corner with a size delta of zero make the panel fill its parent, whatever
// the parent's size. Callers narrow it afterwards by changing the anchors.
SceneObject& panel(Scene& s, std::string name, SceneObject* parent, Color color) {
    SceneObject& o = s.createObject(std::move(name), parent);
    RectTransform& r = o.addComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    o.addComponent<Image>("panel_background").color = color;
    return o;
}

}  // namespace

void buildGunSelectionScene(Scene& s) {
    SceneObject& camera = s.createObject("WeaponCamera");
    camera.tag = tags::kMainCamera;
    camera.transform().setLocalPosition({0, 1.5f, 0});
    camera.addComponent<Camera>();
    SceneObject& lamp = s.createObject("Lamp");
    lamp.transform().setLocalPosition({0, 3, 2});
    lamp.addComponent<Light>().intensity = 1.5f;
    SceneObject& ground = s.createObject("Ground");
    ground.addComponent<Shape>(Shape::Kind::Plane, Vec3{10, 1, 10}, Color{0.25f, 0.25f, 0.27f, 1});

    SceneObject& screenObject = s.createObject("WeaponScreen");
    // Made before the objects it controls, because the loops below add to its lists as they go.
    GunSelection& screen = screenObject.addComponent<GunSelection>();

    // The weapons on their stand, one shown at a time.
    SceneObject& stand = s.createObject("GunStand");
    stand.transform().setLocalPosition({0, 1.2f, 3});
    for (int k = 0; k < kStandAloneWeapons; ++k) {
        SceneObject& gun = s.createObject("Gun" + std::to_string(k), &stand);
        // The boxes grow with the index, from 0.5 long for the first weapon to 1.4 for the tenth,
        // so they can be told apart.
        gun.addComponent<Shape>(Shape::Kind::Box, Vec3{0.12f, 0.25f, 0.5f + 0.1f * static_cast<float>(k)},
                                Color{0.15f, 0.15f, 0.17f, 1});
        gun.addComponent<GunRotator>().speed = 25;
        // Weapon 0 starts as the chosen one. The glow and the details below use the same test, and
        // the three have to agree or the screen opens showing parts of different weapons.
        gun.setActive(k == 0);
        screen.GunsList.push_back(&gun.transform());
        screen.GunsPrice.push_back(kPrices[k]);
    }

    SceneObject& canvas = s.createObject("WeaponCanvas");
    canvas.addComponent<Canvas>();
    // Positions on this canvas count from its centre, so x runs from -640 to 640 and y from -360
    // to 360.
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};

    SceneObject& selection = panel(s, "WeaponSelectionPanel", &canvas, {0.08f, 0.1f, 0.08f, 0.5f});
    screen.weaponselection = &selection;
    label(s, "Title", selection, "Choose Your Weapon", {0, 320, 0}, 36, {600, 60});
    screen.totalEarningTxt = &label(s, "Coins", selection, "0", {520, 320, 0}, 24, {200, 40});
    screen.GunPrice = &label(s, "Price", selection, "0", {0, -150, 0}, 28);
    SceneObject& specs = widget(s, "Specifications", &selection, {380, 0, 0}, {300, 300});
    SceneObject& tabs = widget(s, "Weapons", &selection, {0, 240, 0}, {1200, 60});
    for (int k = 0; k < kStandAloneWeapons; ++k) {
        // Tabs are 120 apart, from -540 for the first to 540 for the tenth, which fills the
        // 1200-wide row. A width of 112 leaves a gap of 8, and the glow's 120 by 58 shows 4 units
        // beyond each edge. More than ten would run off the row.
        Button& tab = button(s, "Weapon" + std::to_string(k), tabs, kWeapons[k],
                             {-540.f + 120.f * static_cast<float>(k), 0, 0}, {112, 50});
        tab.bind(screen, "SelectGun", k);
        SceneObject& glow = widget(s, "Glow", &tab.object(), {0, 0, 0}, {120, 58});
        glow.addComponent<Image>("tab_glow").color = {1, 1, 0.6f, 0.5f};
        glow.setActive(k == 0);
        screen.Glow.push_back(&glow);
        // The figures come from the position in the list alone: the first weapon shows damage 20
        // and range 30 m, the tenth 92 and 120 m. Reordering the names therefore changes the
        // numbers shown for them.
        Text& details = label(s, "Spec" + std::to_string(k), specs,
                              std::string(kWeapons[k]) + "\nDamage " + std::to_string(20 + 8 * k) +
                                  "\nRange " + std::to_string(30 + 10 * k) + " m",
                              {0, 0, 0}, 20, {300, 300});
        details.object().setActive(k == 0);
        screen.Specifications.push_back(&details.object());
    }

    SceneObject& lock = widget(s, "Lock", &selection, {0, 0, 0}, {90, 90});
    lock.addComponent<Image>("lock").color = {0.35f, 0.35f, 0.35f, 1};
    lock.setActive(false);
    screen.Lock = &lock;
    // Buy and Play lie on the same spot and call the same method, so only one of them may be
    // visible at a time; Buy starts hidden.
    Button& buy = button(s, "Buy", selection, "Buy", {0, -230, 0});
    buy.bind(screen, "Play");
    buy.object().setActive(false);
    screen.BuyButton = &buy.object();
    Button& play = button(s, "Play", selection, "Play", {0, -230, 0});
    play.bind(screen, "Play");
    screen.playButton = &play.object();
    button(s, "Back", selection, "Back", {-520, 320, 0}, {160, 56}).bind(screen, "Back");

    SceneObject& menu = panel(s, "MenuStrip", &canvas, {0, 0, 0, 0.3f});
    // Cuts the full-size panel down to the bottom 12 per cent of the canvas, about 86 of its 720
    // units.
    menu.getComponent<RectTransform>()->anchorMax = {1, 0.12f};
    label(s, "Hint", menu, "Buy a weapon once, keep it for good.", {0, 0, 0}, 18, {800, 40});
    screen.MainMenu = &menu;

    SceneObject& broke = panel(s, "InsufficientCash", &canvas, {0.15f, 0.05f, 0.05f, 0.95f});
    broke.setActive(false);
    label(s, "Message", broke, "Not enough coins for this weapon.", {0, 60, 0}, 26, {700, 60});
    // Closing the message brings back the screen it covered.
    for (auto [name, caption, op, x] :
         {std::tuple{"No", "Back", "No", -140.f}, {"Wait", "Later", "Wait", 140.f}}) {
        // Each button carries two calls: its own GunSelection method, then Apply on a PanelSwitch
        // that shows the selection panel and the menu strip again.
        Button& b = button(s, name, broke, caption, {x, -40, 0});
        b.bind(screen, op);
        PanelSwitch& back = b.object().addComponent<PanelSwitch>();
        back.show = {Ref<SceneObject>(&selection), Ref<SceneObject>(&menu)};
        b.bind(back, "Apply");
    }
    screen.insuficientCash = &broke;

    SceneObject& loading = panel(s, "LoadingPanel", &canvas, {0, 0, 0, 0.85f});
    loading.setActive(false);
    label(s, "Label", loading, "Loading...", {0, 0, 0}, 32);
    screen.loadingpanel = &loading;
}

}  // namespace fo::content

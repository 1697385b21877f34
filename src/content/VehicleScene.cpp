/*
 * Builds the vehicle selection screen in two layers: boxes on a stand in the world, and a canvas
 * with names, prices, stats and buttons in front of them. A single CarSelection component ties
 * them together. It is created first, and the build steps then fill its lists and pointers with
 * the objects they make. The lists run in the order of catalogue::kVehicles, so one index has to
 * mean the same vehicle on the stand, in the tags and in the stat sheets.
 */
#include <string>

#include "content/FrontEnd.h"
#include "content/SceneLink.h"
#include "content/Widgets.h"
#include "menus/CarSelection.h"
#include "menus/CoinsUpdate.h"
#include "menus/ShopCatalogue.h"
#include "platform/core/Shape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SceneNames.h"

namespace fo::content {
namespace {

// The vehicles on their stand, one shown at a time, with a rail per stat whose marker slides to it.
void buildStand(Scene& s, CarSelection& screen) {
    s.createObject("Ground").addComponent<Shape>(Shape::Kind::Plane, Vec3{30, 1, 30},
                                                 Color{0.3f, 0.3f, 0.3f, 1});
    for (size_t k = 0; k < catalogue::kVehicles.size(); ++k) {
        const catalogue::Vehicle& v = catalogue::kVehicles[k];
        SceneObject& car = s.createObject(std::string("Vehicle") + std::to_string(k + 1));
        // Half the height lifts the box so that its underside rests at y = 0: a vehicle 1.6 high
        // is centred at 0.8.
        car.transform().setPosition({0.3f, v.size.y / 2, 6.5f});
        car.transform().setEulerAngles({0, 35, 0});
        car.addComponent<Shape>(Shape::Kind::Box, v.size, v.color);
        // The vehicles share one spot, so just the first starts visible, matching the first price
        // tag and stat sheet in buildTags.
        car.setActive(k == 0);
        screen.vehicleList.emplace_back(&car);
        screen.carspec.push_back({v.accel, v.handling, v.grip});
    }
    // These fixed indices need at least four vehicles in the catalogue, and reordering it changes
    // which price goes to which field.
    screen.Vehicle2Price = catalogue::kVehicles[1].price;
    screen.Vehicle3Price = catalogue::kVehicles[2].price;
    screen.Vehicle4Price = catalogue::kVehicles[3].price;
    const char* stats[] = {"Acceleration", "Handling", "Grip"};
    for (int i = 0; i < 3; ++i) {
        SceneObject& rail = s.createObject(std::string(stats[i]) + "Rail");
        // The rails stack downwards 0.6 apart, at y 3.8, 3.2 and 2.6.
        rail.transform().setPosition({-4.6f, 3.8f - 0.6f * static_cast<float>(i), 6});
        // Stretching x by three lets the children use 0 to 1 as their place along the rail,
        // whatever its real length.
        rail.transform().setLocalScale({3, 1, 1});
        SceneObject& track = s.createObject("Track", &rail);
        // A box is placed by its centre, so 0.5 makes the unit-long track run from 0 to 1 in the
        // rail's space.
        track.transform().setLocalPosition({0.5f, 0, 0});
        track.addComponent<Shape>(Shape::Kind::Box, Vec3{1, 0.08f, 0.08f}, Color{0.15f, 0.15f, 0.15f, 1});
        SceneObject& marker = s.createObject("Marker", &rail);
        marker.transform().setLocalPosition({static_cast<float>(screen.carspec[0].accel) / 100.f, 0, 0});
        marker.addComponent<Shape>(Shape::Kind::Box, Vec3{0.06f, 0.3f, 0.3f}, Color{0.95f, 0.7f, 0.2f, 1});
        screen.tweenobjs.emplace_back(&marker);
    }
}

void buildTags(Scene& s, SceneObject& panel, CarSelection& screen) {
    for (size_t k = 0; k < catalogue::kVehicles.size(); ++k) {
        const catalogue::Vehicle& v = catalogue::kVehicles[k];
        // A price of zero reads "Free" instead of "$ 0".
        std::string price = v.price == 0 ? std::string("Free") : "$ " + std::to_string(v.price);
        Text& tag = label(s, "Price" + std::to_string(k + 1), panel, std::string(v.name) + "   " + price,
                          {0, -180, 0}, 30, {600, 50});
        tag.object().setActive(k == 0);
        screen.Car_Prices.emplace_back(&tag.object());
        screen.Car_Names.emplace_back(v.name);
        Text& sheet = label(s, "Spec" + std::to_string(k + 1), panel,
                            "Acceleration " + std::to_string(v.accel) + "\nHandling " +
                                std::to_string(v.handling) + "\nGrip " + std::to_string(v.grip),
                            {-470, 40, 0}, 20, {260, 100});
        sheet.object().setActive(k == 0);
        screen.Car_Specs.emplace_back(&sheet.object());
    }
}

void buildControls(Scene& s, SceneObject& canvas, SceneObject& panel, CarSelection& screen) {
    Button& left = button(s, "Left", panel, "<", {-300, 0, 0}, {90, 90});
    // Handlers are bound by name, so renaming the method means changing this string too. The step
    // to another vehicle is bound before setLocks, here and on the right button.
    left.bind(screen, "LeftFun");
    left.bind(screen, "setLocks");
    Button& right = button(s, "Right", panel, ">", {300, 0, 0}, {90, 90});
    right.bind(screen, "RightFun");
    right.bind(screen, "setLocks");
    Button& buy = button(s, "Buy", panel, "Buy", {0, -260, 0});
    buy.bind(screen, "BuyFun");
    // Buy and Next sit at the same position, so Buy starts hidden to keep them from covering each
    // other.
    buy.object().setActive(false);
    screen.buyBtn = &buy.object();
    Button& next = button(s, "Next", panel, "Next", {0, -260, 0});
    next.bind(screen, "NextBtnFun");
    screen.playbtn = &next.object();
    linkButton(s, "Back", panel, "Back", {-520, 320, 0}, scenes::kModeSelection, {160, 56});
    Button& cash = button(s, "FreeCash", panel, "Free Cash", {480, -280, 0});
    cash.bind(screen, "showAd");
    // One click has two receivers: the selection screen, and an offer component that lives on the
    // button itself.
    cash.bind(cash.object().addComponent<FreeCoinsOffer>(), "Watch");

    // Starts far to the left, spanning x -1300 to -700, clear of the panel's own widgets.
    SceneObject& broke = widget(s, "InsufficientCash", &canvas, {-1000, 0, 0}, {600, 160});
    broke.addComponent<Image>("panel_background").color = {0.3f, 0.08f, 0.05f, 0.95f};
    label(s, "Message", broke, "Not enough cash for this vehicle.", {0, 0, 0}, 26, {580, 60});
    screen.insuficientCash = &broke;
    screen.loading = &loadingOverlay(s, canvas);
}

}  // namespace

void buildVehicleScene(Scene& s) {
    screenCamera(s, {0, 2.2f, -3}, {12, 0, 0});
    SceneObject& screenObject = s.createObject("VehicleScreen");
    CarSelection& screen = screenObject.addComponent<CarSelection>();
    buildStand(s, screen);

    SceneObject& canvas = screenCanvas(s, "VehicleCanvas");
    SceneObject& panel = stretched(s, "VehiclePanel", &canvas);
    label(s, "Title", panel, "Choose Your Vehicle", {0, 320, 0}, 36, {600, 60});
    Text& balance = label(s, "Coins", panel, "0", {520, 320, 0}, 24, {200, 40});
    // CarSelection and CoinsUpdate are given the same label, so the balance has a single place on
    // screen.
    screen.totalEarningTxt = &balance;
    panel.addComponent<CoinsUpdate>().CoinsText = &balance;
    buildTags(s, panel, screen);
    buildControls(s, canvas, panel, screen);
}

}  // namespace fo::content

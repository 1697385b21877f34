/*
 * Lets the player browse vehicles, buy them and carry one into the course menu. LeftFun and
 * RightFun move activeObjectIdx, hide everything and show the new entry, but do not touch the
 * lock. setLocks therefore has to run after them, because BuyFun and NextBtnFun act on isLocked.
 * List indices start at 0 while the VehicleN keys and the stored Vehicle number start at 1, hence
 * the + 1 wherever one becomes the other.
 */
#include "menus/CarSelection.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE_RECORD(CarSpecs, FO_FIELD(accel), FO_FIELD(handling), FO_FIELD(grip))

FO_DEFINE(CarSelection, FO_FIELD(carspec), FO_FIELD(tweenobjs), FO_FIELD(isLocked), FO_FIELD(totalEarningTxt),
          FO_FIELD(activeObjectIdx), FO_FIELD(vehicleList), FO_FIELD(Vehicle2Price), FO_FIELD(Vehicle3Price),
          FO_FIELD(Vehicle4Price), FO_FIELD(insuficientCash), FO_FIELD(Car_Prices), FO_FIELD(Car_Specs),
          FO_FIELD(Car_Names), FO_FIELD(buyBtn), FO_FIELD(playbtn), FO_FIELD(loading), FO_OP(LeftFun),
          FO_OP(RightFun), FO_OP(setLocks), FO_OP(BuyFun), FO_OP(NextBtnFun), FO_OP(showAd))

namespace {
void show(Ref<SceneObject>& o, bool on, const char* what) {
    require(o, what).setActive(on);
}
}  // namespace

void CarSelection::onStart() {
    Log::line("thisval");
    Application::setScreenSleep(false);
    Engine::get().clock().timeScale = 1;
    isLocked = false;
    showBalance();
    // Vehicle 1 is marked owned on every start, so there is always one to drive.
    keys::VehicleN.set(1, 1);
    // Remembers each vehicle's height before showOne lifts any of them.
    groundY_.clear();
    for (Ref<SceneObject>& v : vehicleList)
        groundY_.push_back(require(v, "a vehicle").transform().position().y);
    if (activeObjectIdx >= 0 && activeObjectIdx < static_cast<int>(Car_Prices.size()))
        showTag(static_cast<size_t>(activeObjectIdx));
}

void CarSelection::showBalance() {
    require(totalEarningTxt, "totalEarningTxt").text = std::to_string(keys::TotalEarning.get());
}

void CarSelection::LeftFun() {
    int n = static_cast<int>(vehicleList.size());
    if (n == 0) return;
    // Wraps round: with four vehicles, going left from 0 gives 3, and RightFun goes from 3 to 0.
    activeObjectIdx = activeObjectIdx <= 0 ? n - 1 : activeObjectIdx - 1;
    // Must come before showOne, since it hides the new entry's objects too.
    hideAll();
    showOne(activeObjectIdx);
}

void CarSelection::RightFun() {
    int n = static_cast<int>(vehicleList.size());
    if (n == 0) return;
    activeObjectIdx = activeObjectIdx >= n - 1 ? 0 : activeObjectIdx + 1;
    hideAll();
    showOne(activeObjectIdx);
}

// Car_Prices and Car_Specs run parallel to vehicleList and need an entry for each vehicle. showOne
// indexes Car_Specs directly, relying on the check made here.
void CarSelection::hideAll() {
    for (size_t i = 0; i < vehicleList.size(); ++i) {
        require(requireAt(Car_Prices, i, "Car_Prices"), "a price tag").setActive(false);
        require(vehicleList[i], "a vehicle").setActive(false);
        require(requireAt(Car_Specs, i, "Car_Specs"), "a stats panel").setActive(false);
    }
}

// The bars slide to the vehicle's stats; the vehicle stands raised on its stand, at the same
// height however often it is shown, with its price tag and stats panel.
void CarSelection::showOne(int n) {
    const size_t i = static_cast<size_t>(n);
    // carspec holds the numbers; Car_Specs, used further down, holds the panel objects.
    const CarSpecs& sheet = requireAt(carspec, i, "carspec");
    const int stats[3] = {sheet.accel, sheet.handling, sheet.grip};
    // Bars 0, 1 and 2 take accel, handling and grip in that order. A stat of 75 moves its bar to
    // local x 0.75; the float division matters, as whole-number division would give 0 for anything
    // below 100.
    for (size_t k = 0; k < 3; ++k)
        Tweener::moveTo(require(requireAt(tweenobjs, k, "tweenobjs"), "a stat bar"),
                        {{"x", static_cast<float>(stats[k]) / 100.f},
                         {"time", 0.5f},
                         {"delay", 0.3f},
                         {"easetype", "easeInOutSine"},
                         {"looptype", "none"},
                         {"isLocal", true}});
    SceneObject& vehicle = require(vehicleList[i], "a vehicle");
    Vec3 p = vehicle.transform().position();
    // Lifts from the remembered height, not the current one, or each showing would raise the
    // vehicle further. A vehicle without a recorded height keeps its present one.
    if (i < groundY_.size()) p.y = groundY_[i] + kShowLift;
    vehicle.transform().setPosition(p);
    showTag(i);
    vehicle.setActive(true);
    require(Car_Specs[i], "a stats panel").setActive(true);
}

// An owned vehicle's tag says so instead of its price.
void CarSelection::showTag(size_t i) {
    SceneObject& tag = require(requireAt(Car_Prices, i, "Car_Prices"), "a price tag");
    tag.setActive(true);
    const int n = static_cast<int>(i) + 1;
    Text* caption = tag.getComponent<Text>();
    // The caption is replaced only for a stored 1; otherwise the tag keeps the text it already
    // has. A tag without a Text, or an index beyond Car_Names, is still shown but not rewritten.
    if (caption && i < Car_Names.size() && keys::VehicleN.contains(n) && keys::VehicleN.get(n) == 1)
        caption->text = Car_Names[i] + "   Owned";
}

// Starts from the unlocked state and reverses it if the shown vehicle's key is stored as 0.
void CarSelection::setLocks() {
    show(playbtn, true, "playbtn");
    show(buyBtn, false, "buyBtn");
    isLocked = false;
    int shown = activeObjectIdx + 1;
    if (keys::VehicleN.contains(shown) && keys::VehicleN.get(shown) == 0) {
        show(playbtn, false, "playbtn");
        show(buyBtn, true, "buyBtn");
        isLocked = true;
    }
}

void CarSelection::BuyFun() {
    if (isLocked) showDialogs();
}

// Index 1 is vehicle 2, and so on. The first vehicle and any index past 3 have no price, which -1
// reports.
int CarSelection::priceOf(int index) const {
    switch (index) {
        case 1:
            return Vehicle2Price;
        case 2:
            return Vehicle3Price;
        case 3:
            return Vehicle4Price;
        default:
            return -1;
    }
}

// A balance that reaches the price buys the vehicle; otherwise the short-of-cash panel slides in
// and out again.
void CarSelection::showDialogs() {
    const int idx = activeObjectIdx;
    const int cost = priceOf(idx);
    const int balance = keys::TotalEarning.get();
    // The cost >= 0 test keeps out the -1 of priceOf: any balance would reach it, and subtracting
    // it would add 1 to the earnings.
    if (cost >= 0 && balance >= cost && keys::VehicleN.get(idx + 1) == 0) {
        keys::TotalEarning.set(balance - cost);
        keys::VehicleN.set(idx + 1, 1);
        // Puts the buttons and the lock into the state setLocks gives an owned vehicle, so
        // NextBtnFun works at once.
        show(buyBtn, false, "buyBtn");
        show(playbtn, true, "playbtn");
        isLocked = false;
        showBalance();
        showTag(static_cast<size_t>(idx));
        return;
    }
    SceneObject& panel = require(insuficientCash, "insuficientCash");
    // Both moves are requested now; the second waits three seconds before taking the panel off to
    // x -1000.
    Tweener::moveTo(panel,
                    {{"x", 0.f}, {"easetype", "easeInOutBounce"}, {"looptype", "none"}, {"islocal", true}});
    Tweener::moveTo(
        panel,
        {{"x", -1000.f}, {"easetype", "linear"}, {"looptype", "none"}, {"islocal", true}, {"delay", 3.f}});
}

void CarSelection::NextBtnFun() {
    if (isLocked) return;
    show(loading, true, "loading");
    // Stored before the scene loads and counted from 1: index 2 is saved as vehicle 3.
    keys::Vehicle.set(activeObjectIdx + 1);
    Engine::get().loadScene(scenes::kCourseMenu);
}

void CarSelection::showAd() {
    keys::FreeCash.set(0);
    keys::FreeCashAdds.set(1);
}

}  // namespace fo

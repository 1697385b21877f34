#pragma once
// The vehicle screen: four vehicles shown one at a time with tweened stat bars; vehicle 1 is
// always owned, the others are bought with the main balance; the chosen one goes into play.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

// A vehicle's stats, each 0 to 100.
struct CarSpecs {
    FO_RECORD(CarSpecs)
public:
    int accel = 0;
    int handling = 0;
    int grip = 0;
};

class CarSelection : public Component {
    FO_COMPONENT(CarSelection, Component)
public:
    static constexpr float kShowLift = 0.3f;  // a shown vehicle stands this far above its place

    std::vector<CarSpecs> carspec;
    std::vector<Ref<SceneObject>> tweenobjs;  // acceleration, handling and grip bars
    bool isLocked = false;
    Ref<Text> totalEarningTxt;
    int activeObjectIdx = 0;
    std::vector<Ref<SceneObject>> vehicleList;
    int Vehicle2Price = 0, Vehicle3Price = 0, Vehicle4Price = 0;
    Ref<SceneObject> insuficientCash;
    std::vector<Ref<SceneObject>> Car_Prices, Car_Specs;
    // Each vehicle's name for its tag, which reads "<name>   Owned" once the vehicle is owned.
    std::vector<std::string> Car_Names;
    Ref<SceneObject> buyBtn, playbtn, loading;

    void onStart() override;

    void LeftFun();
    void RightFun();
    void setLocks();
    void BuyFun();
    void NextBtnFun();
    void showAd();

private:
    void hideAll();
    void showOne(int n);
    void showTag(size_t i);
    void showDialogs();
    int priceOf(int index) const;
    void showBalance();
    std::vector<float> groundY_;  // where each vehicle stood when the screen started
};

}  // namespace fo

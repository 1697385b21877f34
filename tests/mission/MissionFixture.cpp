// The name tables of the stand-ins, under the names of the components they stand for.
#include "mission/MissionFixture.h"

namespace fo::missiontest {

#define FO_STANDIN(C, Name, ...)                                                                     \
    const ClassInfo& C::staticClass() {                                                              \
        using Self [[maybe_unused]] = C;                                                             \
        static const ClassInfo info = makeClassInfo(Name, &Component::staticClass(), {__VA_ARGS__}); \
        return info;                                                                                 \
    }

// showfail is listed under the very name that Do_fail hands to invoke. Both ad handlers below
// publish ShowAd, each bound to a different counter.
FO_STANDIN(PlayerStandIn, "FPSPlayer", FO_FIELD(hitPoints), FO_FIELD(Do_Revive), FO_FIELD(levelLoadFadeObj),
           FO_OP(showfail))
FO_STANDIN(SpawnerStandIn, "GameControllerMap", FO_FIELD(kill_enemies))
FO_STANDIN(AdStandIn, "AdStandIn")
FO_STANDIN(InterstitialStandIn, "InterstitialAdHandler", ::fo::op<&AdStandIn::ShowInterstitial>("ShowAd"))
FO_STANDIN(RewardedStandIn, "RewardedAdHandler", ::fo::op<&AdStandIn::ShowRewarded>("ShowAd"))

}  // namespace fo::missiontest

#pragma once
// Starts the advertising service for the game and, once it is up, has both ad handlers load a video.
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

namespace fo {

class SDK : public Component, public AdInitListener {
    FO_COMPONENT(SDK, Component)
public:
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = true;
    std::string _gameId;

    static inline Ref<SDK> instance;

    void onCreate() override;
    // The ad object outlives the start-up scene; a newer one takes the place of an older one.
    void onStart() override;

    // The same as the handlers' own ShowAd, for controls bound to this object.
    void ShowInterstitialAd();
    void ShowRewardedAd();

    void onInitializationComplete() override;
    void onInitializationFailed(AdError error, const std::string& message) override;

private:
    static inline Ref<SDK> kept_;
};

}  // namespace fo

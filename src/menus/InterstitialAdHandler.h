#pragma once
// Loads and shows the full-screen videos played between screens; a new one is loaded after each show.
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

namespace fo {

class InterstitialAdHandler : public Component, public AdLoadListener, public AdShowListener {
    FO_COMPONENT(InterstitialAdHandler, Component)
public:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    std::string _adUnitId;

    static inline Ref<InterstitialAdHandler> instance;

    void onCreate() override;
    void onStart() override;

    void LoadAd();
    void ShowAd();

    void onAdFailedToLoad(const std::string& placement, AdError error, const std::string& message) override;
    void onShowFailure(const std::string& placement, AdError error, const std::string& message) override;
    void onShowComplete(const std::string& placement, AdCompletion state) override;
};

}  // namespace fo

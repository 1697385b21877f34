#pragma once
// Loads and shows rewarded videos and, when one is watched to the end, pays every reward that is
// pending: the screens mark what they asked for and the next completed video pays all of it.
#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"

namespace fo {

class RewardedAdHandler : public Component, public AdLoadListener, public AdShowListener {
    FO_COMPONENT(RewardedAdHandler, Component)
public:
    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _iOSAdUnitId = "Rewarded_iOS";
    std::string _adUnitId;

    // Goods a scene may offer for a video.
    bool isHealthkit = false;
    bool isGrenadekit = false;
    bool isKitPack = false;
    bool isCOinsPack = false;
    bool isMG = false;
    bool isAK = false;
    bool isSniper = false;
    int CoinsAmount = 0;

    static inline Ref<RewardedAdHandler> instance;

    void onCreate() override;
    void onStart() override;

    void LoadAd();
    void ShowAd();

    void onAdLoaded(const std::string& placement) override;
    void onAdFailedToLoad(const std::string& placement, AdError error, const std::string& message) override;
    void onShowFailure(const std::string& placement, AdError error, const std::string& message) override;
    void onShowComplete(const std::string& placement, AdCompletion state) override;

private:
    void payPendingRewards();
    void revivePlayer();
    void payFreeCash();
};

}  // namespace fo

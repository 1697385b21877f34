/*
 * Starts the ad service with the game id for the running platform and registers this object as the
 * listener for the outcome. A successful start makes each ad handler that exists load its video,
 * while a failed one is only logged. The show methods forward to the registered handler and do
 * nothing when there is none.
 */
#include "menus/SDK.h"

#include "menus/InterstitialAdHandler.h"
#include "menus/RewardedAdHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(SDK, FO_FIELD(_androidGameId), FO_FIELD(_iOSGameId), FO_FIELD(_testMode), FO_FIELD(_gameId),
          FO_STATIC(instance), FO_OP(ShowInterstitialAd), FO_OP(ShowRewardedAd))

void SDK::onCreate() {
    _gameId = Application::runsOnIOS() ? _iOSGameId : _androidGameId;
    AdService::get().initialize(_gameId, _testMode, this);
    instance = this;
}

void SDK::onStart() {
    // kept_ can still point at the ad object from an earlier scene, so that one is destroyed
    // before this one takes its place.
    if (SDK* older = kept_.get(); older && older != this) Engine::get().destroy(older->object());
    Engine::get().keepAcrossLoads(object());
    kept_ = this;
}

void SDK::ShowInterstitialAd() {
    if (InterstitialAdHandler* h = InterstitialAdHandler::instance.get()) h->ShowAd();
}

void SDK::ShowRewardedAd() {
    if (RewardedAdHandler* h = RewardedAdHandler::instance.get()) h->ShowAd();
}

void SDK::onInitializationComplete() {
    Log::line("Ads initialization complete.");
    if (InterstitialAdHandler* h = InterstitialAdHandler::instance.get()) h->LoadAd();
    if (RewardedAdHandler* h = RewardedAdHandler::instance.get()) h->LoadAd();
}

void SDK::onInitializationFailed(AdError error, const std::string& message) {
    Log::line(std::string("Ads initialization failed: ") + adErrorName(error) + " - " + message);
}

}  // namespace fo

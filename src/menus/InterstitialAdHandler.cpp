/*
 * Requests a full-screen video for one ad unit and shows it on demand, acting as its own listener
 * for both steps. The unit is picked in onCreate and must be set before onStart makes the first
 * request. After a completed show the next load is requested directly, while load and show
 * failures go through retryLoadLater.
 */
#include "menus/InterstitialAdHandler.h"

#include "menus/AdRetry.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace fo {

FO_DEFINE(InterstitialAdHandler, FO_FIELD(_androidAdUnitId), FO_FIELD(_iOsAdUnitId), FO_FIELD(_adUnitId),
          FO_STATIC(instance), FO_OP(LoadAd), FO_OP(ShowAd))

void InterstitialAdHandler::onCreate() {
    instance = this;
    // Every platform other than iOS gets the Android unit.
    _adUnitId = Application::runsOnIOS() ? _iOsAdUnitId : _androidAdUnitId;
}

void InterstitialAdHandler::onStart() {
    LoadAd();
}

void InterstitialAdHandler::LoadAd() {
    Log::line("Loading Ad: " + _adUnitId);
    AdService::get().load(_adUnitId, this);
}

// No loaded state is tracked here; a show that fails is reported back through onShowFailure.
void InterstitialAdHandler::ShowAd() {
    Log::line("Showing Ad: " + _adUnitId);
    AdService::get().show(_adUnitId, this);
}

void InterstitialAdHandler::onAdFailedToLoad(const std::string& placement, AdError error,
                                             const std::string& message) {
    Log::line("Error loading Ad Unit: " + placement + " - " + adErrorName(error) + " - " + message);
    retryLoadLater(*this);
}

void InterstitialAdHandler::onShowFailure(const std::string& placement, AdError error,
                                          const std::string& message) {
    Log::line("Error showing Ad Unit " + placement + ": " + adErrorName(error) + " - " + message);
    retryLoadLater(*this);
}

// Whatever became of the video, the next one is loaded.
void InterstitialAdHandler::onShowComplete(const std::string&, AdCompletion) {
    LoadAd();
}

}  // namespace fo

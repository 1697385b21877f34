#pragma once
// The simulated advertising service's outcome settings: what the next shows of each placement do.
#include <optional>
#include <string_view>

namespace fo {

enum class AdOutcome { Completed, Skipped, ShowFailed, LoadFailed };

struct AdSettings {
    AdOutcome rewarded = AdOutcome::Completed;
    AdOutcome interstitial = AdOutcome::Completed;
    int loadFrames = 3;  // frames a load takes before it reports loaded (or failed)
    int showFrames = 1;  // frames a video plays between its start and its end
    // The frequency cap a real ad network keeps: an interstitial is ready at most once every
    // interstitialEvery seconds of play, never within afterRewarded seconds of a rewarded video, and
    // none in a new player's first quietStart seconds after the service starts. A capped show fails
    // as not ready and leaves the loaded video for later.
    bool frequencyCap = true;
    double interstitialEvery = 180;
    double afterRewarded = 60;
    double quietStart = 180;
    // The interstitial outcome was asked for by name (a scenario's `ads`): every show follows it.
    bool interstitialForced = false;

    static AdSettings& get() {
        static AdSettings s;
        return s;
    }
    // "completed", "skipped", "show-failed", "load-failed".
    static std::optional<AdOutcome> parse(std::string_view text) {
        if (text == "completed") return AdOutcome::Completed;
        if (text == "skipped") return AdOutcome::Skipped;
        if (text == "show-failed") return AdOutcome::ShowFailed;
        if (text == "load-failed") return AdOutcome::LoadFailed;
        return std::nullopt;
    }
};

}  // namespace fo

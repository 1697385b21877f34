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

#pragma once
// The advertising service, simulated offline: initialise, load and show interstitial and rewarded
// placements. Every answer arrives through the caller's listener on the main thread at a frame
// boundary (never inside the call); outcomes and latency come from AdSettings. A listener that is
// destroyed before its answer is due is not called.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace fo {

enum class AdError {
    NotInitialized,
    InvalidArgument,
    NotReady,
    NoFill,
    VideoPlayerError,
    AlreadyShowing,
    InternalError
};
// "NOT_READY", "NO_FILL", ...
const char* adErrorName(AdError e);

enum class AdCompletion { Skipped, Completed, Undetermined };
const char* adCompletionName(AdCompletion c);

class AdInitListener {
public:
    virtual ~AdInitListener();
    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(AdError, const std::string& /*message*/) {}
};

class AdLoadListener {
public:
    virtual ~AdLoadListener();
    virtual void onAdLoaded(const std::string& /*placement*/) {}
    virtual void onAdFailedToLoad(const std::string& /*placement*/, AdError, const std::string& /*message*/) {
    }
};

class AdShowListener {
public:
    virtual ~AdShowListener();
    virtual void onShowFailure(const std::string& /*placement*/, AdError, const std::string& /*message*/) {}
    virtual void onShowStart(const std::string& /*placement*/) {}
    virtual void onShowClick(const std::string& /*placement*/) {}
    virtual void onShowComplete(const std::string& /*placement*/, AdCompletion) {}
};

class AdService : public EngineSystem {
    FO_STATICS(AdService)
public:
    static AdService& get();
    // Lets the engine's frame loop deliver the answers; calling it again on the same engine is harmless.
    void install(Engine& engine);

    // Initialised after AdSettings::loadFrames frames; an empty game id fails.
    void initialize(std::string_view gameId, bool testMode, AdInitListener* listener);
    // Loaded (or failed to load, per AdSettings) after AdSettings::loadFrames frames.
    void load(std::string_view placement, AdLoadListener* listener);
    // At the next frame boundary: show started, then after AdSettings::showFrames frames show
    // complete (completed or skipped); or show failed when the placement is not loaded, another
    // video is showing, or the settings say so. A started show uses up the loaded video.
    void show(std::string_view placement, AdShowListener* listener);

    bool isInitialized() const { return initialized; }
    bool isLoaded(std::string_view placement) const;
    bool isShowing() const { return showing_; }
    // Which outcome setting a placement follows: rewarded when its id says "rewarded" (any case).
    static bool isRewardedPlacement(std::string_view placement);
    static bool isPlacementLoaded(std::string_view placement) { return get().isLoaded(placement); }

    // Forgets every request and every loaded video (tests, fresh runs).
    void reset();
    void advance(Engine& engine) override;
    // Drops the answers still due to a listener (its destructor calls this).
    void forget(const void* listener);

    // Something that shows the videos to a player (the desktop's overlay). With one set, a started
    // show ends when it calls finishShow; without one, after AdSettings::showFrames frames, as set.
    using Presenter = std::function<void(const std::string& placement, bool rewarded)>;
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // The player is done with the video on screen: watched to the end, or skipped. Answered at the
    // next frame boundary; nothing happens when no video is on screen.
    void finishShow(bool completed);

    // What the scenario scripts read.
    static inline bool initialized = false;
    static inline int shows = 0;         // shows that ended: completed, skipped or failed
    static inline std::string lastShow;  // "<placement> completed|skipped|failed <ERROR>"

private:
    enum class Step { Init, Load, Show, ShowEnd };
    struct Target {
        AdInitListener* init = nullptr;
        AdLoadListener* load = nullptr;
        AdShowListener* show = nullptr;
        Ref<Object> owner;  // set when the listener is an engine object: a destroyed one reads empty
        bool tracked = false;
        Component* component = nullptr;
    };
    struct Request {
        Step step;
        std::string text;  // placement, or game id
        uint64_t due = 0;  // frame number from which it is answered
        Target target;
        AdCompletion completion = AdCompletion::Completed;
    };
    template <class L>
    static Target targetOf(L* listener);
    static bool alive(const Target& t);
    static uint64_t frameIn(int frames);
    void queue(Request r) { requests_.push_back(std::move(r)); }
    void settle(Request& r, Engine& e);
    void settleShow(Request& r, Engine& e);
    void endShow(const std::string& placement, const std::string& result);
    template <class F>
    void notify(const Target& t, Engine& e, const char* what, F&& f);

    std::vector<Request> requests_;
    std::set<std::string, std::less<>> loaded_;
    bool showing_ = false;
    Presenter presenter_;
    std::optional<Request> onScreen_;  // the show a presenter has on screen
    // When the service started and when the last interstitial and the last rewarded video started,
    // in seconds of play.
    std::optional<double> startedAt_, lastInterstitial_, lastRewarded_;
    bool capped(double now) const;
};

}  // namespace fo

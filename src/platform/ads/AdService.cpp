/*
 * Turns initialise, load and show calls into queued requests stamped with a frame number, and
 * answers them from advance(), which install() hooks into the engine's frame loop. A settled load
 * puts the placement in loaded_; a show needs it there, takes it out when the video starts and
 * keeps showing_ set until a second request, ShowEnd, is settled. That second request is queued
 * with a frame count or, when a presenter is set, by finishShow(). Listeners are reached through
 * notify() alone, after the service's own state has been updated, so a handler that queries the
 * service sees the result it is being told about.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace fo {

const char* adErrorName(AdError e) {
    switch (e) {
        case AdError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdError::NotReady:
            return "NOT_READY";
        case AdError::NoFill:
            return "NO_FILL";
        case AdError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case AdError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdError::InternalError:
            return "INTERNAL_ERROR";
    }
    // Reached only by a number cast to AdError that matches no member. With no default case,
    // compilers can warn when a new error is left without a name.
    return "UNKNOWN";
}

const char* adCompletionName(AdCompletion c) {
    switch (c) {
        case AdCompletion::Skipped:
            return "skipped";
        case AdCompletion::Completed:
            return "completed";
        case AdCompletion::Undetermined:
            return "undetermined";
    }
    return "undetermined";
}

// The derived overrides are already gone when this base destructor runs, so queued answers must
// lose the pointer here. An object with several listener bases has a different address for each,
// and each base destructor clears its own.
AdInitListener::~AdInitListener() {
    AdService::get().forget(this);
}
AdLoadListener::~AdLoadListener() {
    AdService::get().forget(this);
}
AdShowListener::~AdShowListener() {
    AdService::get().forget(this);
}

AdService& AdService::get() {
    // Never destroyed: listeners may unregister from static destructors at exit.
    static AdService* s = new AdService;
    return *s;
}

void AdService::install(Engine& engine) {
    engine.removeSystem(this);
    engine.addSystem(this);
}

bool AdService::isRewardedPlacement(std::string_view placement) {
    std::string lower(placement);
    // The unsigned char parameter matters: tolower() is undefined for negative values, which a
    // plain char can hold. "Main_REWARDED" becomes "main_rewarded" and matches; an empty id does
    // not, so it follows the interstitial setting.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("rewarded") != std::string::npos;
}

bool AdService::isLoaded(std::string_view placement) const {
    return loaded_.find(placement) != loaded_.end();
}

template <class L>
AdService::Target AdService::targetOf(L* listener) {
    // Only the pointer for the listener's own type is filled in. A null listener leaves all three
    // null, and the request still does its work without anybody being told.
    Target t;
    if constexpr (std::is_same_v<L, AdInitListener>) t.init = listener;
    if constexpr (std::is_same_v<L, AdLoadListener>) t.load = listener;
    if constexpr (std::is_same_v<L, AdShowListener>) t.show = listener;
    // This casts across to an unrelated base, so it succeeds only when the listener's full object
    // is also an engine Object.
    if (Object* o = listener ? dynamic_cast<Object*>(listener) : nullptr) {
        t.owner = Ref<Object>(o);
        // Tells a listener that was never an Object, whose owner is empty from the start, from one
        // whose Object has since been destroyed.
        t.tracked = true;
        t.component = dynamic_cast<Component*>(o);
    }
    return t;
}

bool AdService::alive(const Target& t) {
    if (!t.init && !t.load && !t.show) return false;
    return !t.tracked || t.owner.get() != nullptr;
}

void AdService::initialize(std::string_view gameId, bool testMode, AdInitListener* listener) {
    (void)testMode;  // test videos and real ones behave alike here
    queue({.step = Step::Init,
           .text = std::string(gameId),
           .due = frameIn(AdSettings::get().loadFrames),
           .target = targetOf(listener)});
}

void AdService::load(std::string_view placement, AdLoadListener* listener) {
    queue({.step = Step::Load,
           .text = std::string(placement),
           .due = frameIn(AdSettings::get().loadFrames),
           .target = targetOf(listener)});
}

void AdService::show(std::string_view placement, AdShowListener* listener) {
    queue({.step = Step::Show,
           .text = std::string(placement),
           .due = frameIn(0),
           .target = targetOf(listener)});
}

void AdService::finishShow(bool completed) {
    if (!onScreen_) return;
    // Taken out and cleared before queueing, so a second call for the same video does nothing.
    // showing_ stays set until the ShowEnd is settled; a show requested after this call is settled
    // behind it and does not meet ALREADY_SHOWING.
    Request r = std::move(*onScreen_);
    onScreen_.reset();
    r.due = frameIn(0);
    r.completion = completed ? AdCompletion::Completed : AdCompletion::Skipped;
    queue(std::move(r));
}

// The presenter and AdSettings stay as they are; only requests, videos, cap times and the
// script-visible results are cleared.
void AdService::reset() {
    onScreen_.reset();
    requests_.clear();
    loaded_.clear();
    showing_ = false;
    startedAt_.reset();
    lastInterstitial_.reset();
    lastRewarded_.reset();
    initialized = false;
    shows = 0;
    lastShow.clear();
}

void AdService::forget(const void* listener) {
    // Only the pointer is cleared, not the request: a load still fills loaded_ and a show still
    // plays.
    for (auto& r : requests_) {
        if (r.target.init == listener) r.target.init = nullptr;
        if (r.target.load == listener) r.target.load = nullptr;
        if (r.target.show == listener) r.target.show = nullptr;
    }
}

uint64_t AdService::frameIn(int frames) {
    uint64_t now = Engine::exists() ? Engine::get().clock().frameCount : 0;
    // Negative counts become 0 before the cast, which would otherwise turn them into huge frame
    // numbers. With loadFrames at 3, a load called in frame 10 is due from frame 13.
    return now + static_cast<uint64_t>(std::max(0, frames));
}

void AdService::advance(Engine& engine) {
    std::vector<Request> due;
    const uint64_t now = engine.clock().frameCount;
    // Due requests are moved to a list of their own first, in the order they were queued, because
    // a handler that queues another would otherwise change requests_ while it is being walked.
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    // Answers may queue new requests (a handler loads the next video); they wait for a later frame.
    for (size_t i = 0; i < due.size(); ++i) settle(due[i], engine);
}

template <class F>
void AdService::notify(const Target& t, Engine& e, const char* what, F&& f) {
    // Tested just before the call, as an earlier answer in the same batch may have destroyed an
    // engine-object listener.
    if (!alive(t)) return;
    e.guard(t.component, what, std::forward<F>(f));
}

void AdService::settle(Request& r, Engine& e) {
    const Target& t = r.target;
    switch (r.step) {
        case Step::Init:
            if (r.text.empty()) {
                Log::line("ad service: cannot initialise without a game id");
                notify(t, e, "onInitializationFailed", [&] {
                    t.init->onInitializationFailed(AdError::InvalidArgument, "the game id is empty");
                });
                return;
            }
            initialized = true;
            // Only the first start counts for the quiet period; initialising again does not begin
            // it anew.
            if (!startedAt_) startedAt_ = e.clock().realtimeSinceStartup;
            notify(t, e, "onInitializationComplete", [&] { t.init->onInitializationComplete(); });
            return;
        case Step::Load: {
            AdOutcome o =
                isRewardedPlacement(r.text) ? AdSettings::get().rewarded : AdSettings::get().interstitial;
            if (r.text.empty() || o == AdOutcome::LoadFailed) {
                AdError err = r.text.empty() ? AdError::InvalidArgument : AdError::NoFill;
                std::string msg = r.text.empty() ? "no placement id" : "no video to fill " + r.text;
                if (r.text.empty()) Log::line("ad service: load without a placement id");
                notify(t, e, "onAdFailedToLoad", [&] { t.load->onAdFailedToLoad(r.text, err, msg); });
                return;
            }
            // A set holds one entry per placement, so loading twice before a show still gives a
            // single video.
            loaded_.insert(r.text);
            notify(t, e, "onAdLoaded", [&] { t.load->onAdLoaded(r.text); });
            return;
        }
        case Step::Show:
            settleShow(r, e);
            return;
        case Step::ShowEnd:
            showing_ = false;
            endShow(r.text, adCompletionName(r.completion));
            notify(t, e, "onShowComplete", [&] { t.show->onShowComplete(r.text, r.completion); });
            return;
    }
}

void AdService::settleShow(Request& r, Engine& e) {
    const Target& t = r.target;
    AdOutcome o = isRewardedPlacement(r.text) ? AdSettings::get().rewarded : AdSettings::get().interstitial;
    // Refusals count as ended shows too. showing_ is left alone here, because the video that
    // caused an ALREADY_SHOWING is still running.
    auto fail = [&](AdError err, const std::string& msg) {
        endShow(r.text, std::string("failed ") + adErrorName(err));
        notify(t, e, "onShowFailure", [&] { t.show->onShowFailure(r.text, err, msg); });
    };
    // The order of the tests picks the error: a placement that is not loaded, asked for during
    // another video, gets ALREADY_SHOWING. Each refusal returns before the erase below, so a
    // loaded video is kept.
    if (r.text.empty()) return fail(AdError::InvalidArgument, "no placement id");
    if (showing_) return fail(AdError::AlreadyShowing, "another video is showing");
    if (o == AdOutcome::LoadFailed || !isLoaded(r.text))
        return fail(AdError::NotReady, r.text + " is not loaded");
    if (o == AdOutcome::ShowFailed) return fail(AdError::VideoPlayerError, "the video could not be played");
    const bool rewarded = isRewardedPlacement(r.text);
    const double now = e.clock().realtimeSinceStartup;
    if (!rewarded && capped(now))
        return fail(AdError::NotReady, r.text + " is held back by the frequency cap");
    (rewarded ? lastRewarded_ : lastInterstitial_) = now;
    // isLoaded() held above, so find() cannot give the end iterator, which erase() does not
    // accept.
    loaded_.erase(loaded_.find(r.text));
    showing_ = true;
    notify(t, e, "onShowStart", [&] { t.show->onShowStart(r.text); });
    if (presenter_) {
        // Stored before the presenter is called, so one that calls finishShow() at once finds it.
        // The due frame and the completion are filled in there.
        onScreen_ = Request{.step = Step::ShowEnd, .text = r.text, .target = t};
        presenter_(r.text, isRewardedPlacement(r.text));
        return;
    }
    // Even with showFrames at 0 this waits for the next advance(), so start and completion never
    // come in one pass.
    queue({.step = Step::ShowEnd,
           .text = r.text,
           .due = frameIn(AdSettings::get().showFrames),
           .target = t,
           .completion = o == AdOutcome::Skipped ? AdCompletion::Skipped : AdCompletion::Completed});
}

bool AdService::capped(double now) const {
    const AdSettings& s = AdSettings::get();
    if (!s.frequencyCap || s.interstitialForced) return false;
    // An empty time switches its rule off. With the defaults, an interstitial started at 200 s
    // holds back others until 380 s, since 379 - 200 is below 180 and 380 - 200 is not; a rewarded
    // video at 350 s moves that to 410 s.
    return (startedAt_ && now - *startedAt_ < s.quietStart) ||
           (lastInterstitial_ && now - *lastInterstitial_ < s.interstitialEvery) ||
           (lastRewarded_ && now - *lastRewarded_ < s.afterRewarded);
}

void AdService::endShow(const std::string& placement, const std::string& result) {
    ++shows;
    lastShow = placement + " " + result;
    Log::line("ad show " + lastShow);
}

FO_DEFINE_RECORD(AdService, FO_STATIC(initialized), FO_STATIC(shows), FO_STATIC(lastShow),
                 FO_STATIC_OP(isPlacementLoaded), FO_STATIC_OP(isRewardedPlacement))

}  // namespace fo

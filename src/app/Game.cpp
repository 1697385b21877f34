#include "app/Game.h"

#include "app/Autopilot.h"
#include "app/RunnerHooks.h"
#include "content/BuildList.h"
#include "mission/KillReport.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/core/Random.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/physics/Physics.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"

namespace fo::app {
namespace {

void installDefaultHooks() {
    RunnerHooks& hooks = RunnerHooks::get();
    if (!hooks.kill) hooks.kill = killTagged;
    if (!hooks.bot)
        hooks.bot = [](Engine& engine, bool on, bool human) {
            if (on)
                Autopilot::start(engine).human = human;
            else
                Autopilot::stop(engine);
        };
}

const char* typeName(SaveStore::Type type) {
    switch (type) {
        case SaveStore::Type::Int:
            return "a whole number";
        case SaveStore::Type::Float:
            return "a number";
        case SaveStore::Type::Text:
            return "a text";
    }
    return "a value";
}

// A key of the game holding another type than the game writes would read as its default, and
// the next write would replace it unseen: each is reported and reset, the rest of the store kept.
void resetMistypedKeys(SaveStore& store) {
    for (const std::string& key : store.keys()) {
        SaveStore::Type want{};
        const auto held = store.typeOf(key);
        if (!held || !keys::typeOf(key, want) || *held == want) continue;
        const std::string what = "the save store " + store.path() + " held " + typeName(*held) + " under \"" +
                                 key + "\", where the game keeps " + typeName(want) + "; reset it";
        Log::line("SaveStore: " + what);
        Notices::post(what);
        store.deleteKey(key);
    }
}

// The player's volumes come from the save once a scene loads; until then everything is heard.
void resetVolumes() {
    AudioListener::effectsVolume = 1;
    AudioListener::musicVolume = 1;
}

}  // namespace

RunnerHooks& RunnerHooks::get() {
    static RunnerHooks hooks;
    return hooks;
}

Game::Game(const GameOptions& options) : store_(std::make_unique<SaveStore>(options.savePath)) {
    SaveStore::setCurrent(store_.get());
    resetMistypedKeys(*store_);
    Random::seed(options.seed);
    WallClock::reset();
    AdSettings::get() = AdSettings{};
    resetVolumes();
    TouchInput::get().releaseAll();
    engine_.addSystem(&TouchInput::get());
    Physics::get().install(engine_);
    Tweener::install(engine_);
    AdService::get().install(engine_);
    engine_.setBuildList(content::withSceneSetup(content::buildList()));
    installDefaultHooks();
    killReport_ = installKillReport();
}

Game::~Game() {
    uninstallKillReport(killReport_);
    engine_.removeSystem(&TouchInput::get());
    store_->flush();
    SaveStore::setCurrent(nullptr);
    resetVolumes();
}

}  // namespace fo::app

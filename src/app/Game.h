#pragma once
// The running game: the store, the engine with its services and the build list, set up as the
// headless runner and the desktop front end both need them.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/SaveStore.h"

namespace fo::app {

struct GameOptions {
    std::string savePath = ":memory:";
    uint32_t seed = 0;
};

class Game {
public:
    explicit Game(const GameOptions& options);
    ~Game();  // saves what is unsaved
    Game(const Game&) = delete;

    Engine& engine() { return engine_; }
    SaveStore& store() { return *store_; }

private:
    std::unique_ptr<SaveStore> store_;
    Engine engine_;
    int killReport_ = -1;
};

}  // namespace fo::app

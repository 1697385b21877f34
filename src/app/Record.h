#pragma once
// A game's record: what it started from (build, seed, scene, store, wall clock) and, frame by
// frame, its length and what the player did, as the game's own actions. Written as the game goes,
// in small checked blocks, so that a record cut short by a crash still reads up to its last
// whole frame.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/SaveStore.h"

namespace fo::app {

// One key of the store as it was when the game started.
struct StoreEntry {
    std::string key;
    SaveStore::Type type = SaveStore::Type::Int;
    int32_t i = 0;
    float f = 0;
    std::string text;
};

struct RecordStart {
    std::string version;  // the build that played it
    uint32_t seed = 0;
    std::string scene;                     // the first scene; empty: build index 0
    int level = 0;                         // the level the game stood at (the level index)
    bool story = false, survival = false;  // the mode it stood in
    bool developer = false;                // the developer scenes were offered
    int quality = 6;                       // the graphics level a player who chose none starts at
    bool windowAds = false;  // videos were shown to the player (else the ad settings decided them)
    std::time_t wallClock = 0;
    float width = 0, height = 0;  // the window, for presses of on-screen controls
    std::vector<StoreEntry> store;
};

// What the player did, in the order he did it.
struct RecordEvent {
    enum class Kind : uint8_t {
        Press = 1,    // a touch button went down (name)
        Release,      // and up (name)
        Axis,         // a touch axis moved (name, value)
        Click,        // an on-screen control pressed by its name (name)
        FocusPress,   // the on-screen focus pressed the n-th pressable button (n)
        PointerDown,  // the free pointer (x, y, window pixels)
        PointerMove,
        PointerUp,
        Wheel,          // (x, y, value notches)
        PointerCancel,  // the window lost the pointer
        Size,           // the window's drawable size (x, y)
        AdEnd,          // the video on screen was watched (n 1) or skipped (n 0)
        Wall,           // the wall clock reads n
        Bot,            // the autopilot on (n 1), on as a person would play (n 2), or off
        Kill,           // n objects tagged name killed (n < 0: all)
        ClickAny,       // a random press (soak runs)
        AdSetting,      // the ad settings: n = what (0 interstitial, 1 rewarded, 2 latency), value
        StoreInt,       // the store written from outside the game (name = key)
        StoreFloat,
        StoreText,  // (name = key, text)
        StoreDelete,
        StoreDeleteAll,
        WallShift,  // the wall clock moved by text hours (all of the double's digits)
        Seed,       // the random source seeded with n
        Load,       // the build index n loaded at once
        Exec,       // a scenario's command that writes a field or calls an operation (text)
    };
    Kind kind{};
    std::string name;
    std::string text;
    float x = 0, y = 0, value = 0;
    int64_t n = 0;
};

struct RecordFrame {
    bool step = true;  // false: events between frames (the game was held: help, video)
    double dt = 0;
    std::vector<RecordEvent> events;
};

// Writes a record as the game goes; a block reaches the file at least once a second.
class RecordWriter {
public:
    RecordWriter() = default;
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // False (with why) when the file cannot be made.
    bool open(const std::string& path, const RecordStart& start, std::string& why);
    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    void event(RecordEvent e);
    void press(const std::string& name) { event({.kind = RecordEvent::Kind::Press, .name = name}); }
    void release(const std::string& name) { event({.kind = RecordEvent::Kind::Release, .name = name}); }
    void axis(const std::string& name, float v) {
        event({.kind = RecordEvent::Kind::Axis, .name = name, .value = v});
    }
    // Before a frame's events: the wall clock the game reads moves on to the machine's second.
    void tickWallClock();
    // The game's clock is set from outside from now on (a script's `wallclock at`): no more ticks.
    void holdWallClock() { followClock_ = false; }
    // One step of the game of dt seconds, after the events since the last.
    void step(double dt);
    // Events since the last step are written without one (the game is held).
    void endHeldFrame();
    // Writes what is buffered to the file (also done every second of play and on close).
    void flush();
    void close();
    long frames() const { return frames_; }
    // For a crash handler: the file's descriptor and the bytes not yet handed to it.
    int descriptor() const { return file_ ? fileno(file_) : -1; }
    const std::vector<uint8_t>& unwritten() const { return out_; }

private:
    void writeFrame(bool step, double dt);
    FILE* file_ = nullptr;
    std::string path_;
    std::vector<uint8_t> out_;
    std::vector<RecordEvent> pending_;
    std::unordered_map<std::string, uint32_t> names_;
    double lastDt_ = -1;
    std::time_t wall_ = 0;
    bool followClock_ = true;
    int32_t lastX_ = 0, lastY_ = 0;
    double sinceFlush_ = 0;
    long frames_ = 0;
};

struct RecordRead {
    enum class Status { Whole, Cut, Damaged, OtherBuild, NotARecord, Unreadable };
    Status status = Status::Unreadable;
    std::string problem;  // one line, for any status but Whole
    RecordStart start;
    std::vector<RecordFrame> frames;
    bool usable() const {
        return status == Status::Whole || status == Status::Cut || status == Status::Damaged;
    }
};

// Reads a record; a cut or damaged one keeps its whole frames before the break.
RecordRead readRecord(const std::string& path);

// How a game starts, taken now: the build, the level and mode, the store; the wall clock is
// pinned to the second the record holds, for the recorded game and its replays alike.
RecordStart startOfGame(const SaveStore& store, uint32_t seed, const std::string& scene, bool windowAds,
                        float width, float height);

// The build's version, as records name it.
std::string buildVersion();

// The store as it is now, and the store set to exactly such a copy.
std::vector<StoreEntry> storeCopy(const SaveStore& store);
void restoreStore(SaveStore& store, const std::vector<StoreEntry>& entries);

}  // namespace fo::app

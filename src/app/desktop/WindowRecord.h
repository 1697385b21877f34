#pragma once
// The record the window keeps of the game played in it: named with --record, else one of the
// ring of the last ten games beside the save (records/), unless the player turned it off.
#include <ostream>
#include <string>
#include <vector>

#include "app/Record.h"
#include "app/desktop/InputMap.h"

namespace fo::app {
class Game;
}

namespace fo::desktop {

struct DesktopOptions;

class WindowRecord {
public:
    // Starts the record of a game about to load its first scene; says in one line when it cannot.
    void open(const DesktopOptions& options, app::Game& game, const std::string& savePath, float width,
              float height, std::ostream& err);
    bool on() const { return writer_.isOpen(); }
    const std::string& path() const { return writer_.path(); }

    // At the start of a drawn frame, before its events.
    void frameStart(int width, int height);
    void actions(const std::vector<InputAction>& actions);
    void click(const std::string& name) { note({.kind = Kind::Click, .name = name}); }
    void focusPress(size_t index) { note({.kind = Kind::FocusPress, .n = static_cast<int64_t>(index)}); }
    void pointer(app::RecordEvent::Kind kind, float x, float y, float notches = 0) {
        note({.kind = kind, .x = x, .y = y, .value = notches});
    }
    void adEnd(bool watched) { note({.kind = Kind::AdEnd, .n = watched ? 1 : 0}); }
    void step(double dt) { writer_.step(dt); }
    // The frame drew without stepping the game (help open, a video on screen).
    void held() { writer_.endHeldFrame(); }
    void close();
    ~WindowRecord();

    // A fault met in the game (a failed check in a component, the log's "fault in" lines) or a
    // crash signal: the record is written out, the log beside it (RECORD.log), and the player
    // told where in one line.
    void reportFault(const std::string& what);
    bool faultReported() const { return reported_; }

    // The settings' key that turns the ring off (1, or missing: on; 0: off).
    static constexpr const char* kSettingKey = "RecordGames";
    static constexpr int kRingSize = 10;
    // The records folder beside a save, and the oldest records dropped so that `keep` remain.
    static std::string folderFor(const std::string& savePath);
    static void trimRing(const std::string& folder, int keep);

private:
    using Kind = app::RecordEvent::Kind;
    void note(app::RecordEvent e) { writer_.event(std::move(e)); }
    void watchFaults();
    void writeLog() const;
    void armCrashReport();
    app::RecordWriter writer_;
    int width_ = -1, height_ = -1;
    size_t logSeen_ = 0;
    bool reported_ = false;
};

// Window pixels as records keep them (quarter pixels): the window uses them so rounded too.
float onRecordGrid(float v);

}  // namespace fo::desktop

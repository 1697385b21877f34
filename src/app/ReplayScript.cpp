// `fieldops replay --to-script`: a record turned into a scenario script that a maintainer keeps
// in scenarios/ as the test of what was played.
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "app/Replay.h"
#include "mission/GameControllerMap.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "player/FPSPlayer.h"

namespace fo::app {
namespace {

using Kind = RecordEvent::Kind;

// Quotes, backslashes, newlines and tabs are escaped, so a value with a line break still takes one
// line of the script: a"b becomes "a\"b". Other characters pass unchanged.
std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        if (c == '\n') {
            q += "\\n";
            continue;
        }
        if (c == '\t') {
            q += "\\t";
            continue;
        }
        q += c;
    }
    return q + "\"";
}

std::string number(double v, int digits) {
    // The digits are significant ones: 9 bring a float back exactly and 17 a double, so callers
    // choose by the type of the value.
    char b[40];
    std::snprintf(b, sizeof b, "%.*g", digits, v);
    std::string s = b;
    // The language reads a number with a point or an exponent as a float.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

const char* typeWord(SaveStore::Type t) {
    return t == SaveStore::Type::Int ? "int" : t == SaveStore::Type::Float ? "float" : "text";
}

std::string storeValue(const StoreEntry& e) {
    if (e.type == SaveStore::Type::Int) return std::to_string(e.i);
    if (e.type == SaveStore::Type::Float) return number(e.f, 9);
    return quoted(e.text);
}

const char* adOutcomeWord(int outcome) {
    static const char* words[] = {"completed", "skipped", "show-failed", "load-failed"};
    // The outcome number is the index into the words, so their order must follow the numbering in
    // the record; a number outside 0 to 3 reads as completed.
    return outcome >= 0 && outcome < 4 ? words[outcome] : "completed";
}

// Writes the script's lines while the record plays: runs of plain frames become one `frames`.
class ScriptWriter {
public:
    explicit ScriptWriter(std::ostream& out) : out_(out) {}
    void line(const std::string& l) {
        // Frames counted so far happened before this line, so they must be written first: three
        // frames, a click and two frames give frames 3, the click, frames 2.
        flushFrames();
        out_ << l << '\n';
    }
    void frame(double dt) {
        // The comparison is exact, since the smallest change of frame length would change the
        // replayed game. dt_ starts at 1/60, so a record stepping at just that length gets no dt
        // line.
        if (dt != dt_) {
            flushFrames();
            out_ << "dt " << number(dt, 17) << '\n';
            dt_ = dt;
        }
        ++frames_;
    }
    void flushFrames() {
        if (frames_ > 0) out_ << "frames " << frames_ << '\n';
        frames_ = 0;
    }

private:
    std::ostream& out_;
    double dt_ = 1.0 / 60;
    long frames_ = 0;
};

// Runs from onEvent, before the action is applied, so the line lands ahead of whatever the action
// brings about.
void writeEvent(ScriptWriter& w, const RecordEvent& e) {
    switch (e.kind) {
        case Kind::Press:
            return w.line("hold " + quoted(e.name));
        case Kind::Release:
            return w.line("release " + quoted(e.name));
        case Kind::Axis:
            return w.line("axis " + quoted(e.name) + " " + number(e.value, 9));
        case Kind::ClickAny:
            return w.line("click-any");
        case Kind::Bot:
            return w.line(e.n == 2 ? "bot human" : e.n ? "bot on" : "bot off");
        case Kind::Kill:
            // A negative count means none was given, and it is left out of the line.
            return w.line("kill " + quoted(e.name) + (e.n >= 0 ? " " + std::to_string(e.n) : ""));
        case Kind::AdSetting:
            // For ad settings n tells what was set: 2 the latency, 1 the rewarded outcome, 0 the
            // interstitial one. With n 1 and value 2 the line is: ads rewarded show-failed.
            if (e.n == 2) return w.line("ads latency " + std::to_string(static_cast<int>(e.value)));
            return w.line(std::string("ads ") + (e.n == 1 ? "rewarded " : "interstitial ") +
                          adOutcomeWord(static_cast<int>(e.value)));
        case Kind::AdEnd:
            // Leaves a remark in the script, not a command.
            return w.line(std::string("# the player ") + (e.n ? "watched" : "skipped") + " the video");
        case Kind::StoreInt:
            return w.line("store set int " + quoted(e.name) + " " + std::to_string(e.n));
        case Kind::StoreFloat:
            return w.line("store set float " + quoted(e.name) + " " + number(e.value, 9));
        case Kind::StoreText:
            return w.line("store set text " + quoted(e.name) + " " + quoted(e.text));
        case Kind::StoreDelete:
            return w.line("store delete " + quoted(e.name));
        case Kind::StoreDeleteAll:
            return w.line("store delete-all");
        case Kind::WallShift:
            // The hours are carried as text and copied unchanged, so no digits are lost on the
            // way.
            return w.line("wallclock shift " + e.text);
        case Kind::Seed:
            return w.line("seed " + std::to_string(e.n));
        case Kind::Load:
            return w.line("load #" + std::to_string(e.n));
        case Kind::Exec:
            // The record holds the command as a script spelled it, so it goes back word for word.
            return w.line(e.text);
        case Kind::Wall:
            return w.line("wallclock at " + quoted(WallClock::format(static_cast<std::time_t>(e.n))));
        default:
            return;  // presses are written by name as they land; the pointer's moves, the size, the clock
    }
}

std::map<std::string, StoreEntry> byKey(const std::vector<StoreEntry>& entries) {
    std::map<std::string, StoreEntry> m;
    // A key listed twice keeps its last entry. The map also sorts the keys, which gives the checks
    // a stable order.
    for (const StoreEntry& e : entries) m[e.key] = e;
    return m;
}

bool sameValue(const StoreEntry& a, const StoreEntry& b) {
    return a.type == b.type && a.i == b.i && a.f == b.f && a.text == b.text;
}

}  // namespace

int recordToScript(const std::string& path, const std::string& script, std::ostream& out, std::ostream& err) {
    const RecordRead rec = readRecord(path);
    // A record that broke off can still be usable: its problem then becomes a remark in the
    // script, and the checks describe the state at the break.
    if (!rec.usable()) {
        err << "fieldops: " << rec.problem << std::endl;
        return 2;
    }
    std::ostringstream text;
    ScriptWriter w(text);
    const RecordStart& s = rec.start;
    text
        << "# A game recorded by fieldops " << s.version << ", written as a test by\n"
        << "# `fieldops replay --to-script`: it plays what the player did and checks where the game ended.\n";
    if (rec.status != RecordRead::Status::Whole) text << "# " << rec.problem << "\n";
    // Seed, level, store and clock are written before the load, so the first scene starts with
    // them in place.
    w.line("seed " + std::to_string(s.seed));
    w.line("set LevelManegs.Levelindex " + std::to_string(s.level));
    if (s.story || s.survival)
        w.line(std::string("# the game started in ") + (s.story ? "story" : "survival") +
               " mode, which a script reaches through the lobby");
    // Clears what the save already holds, so that only the record's own entries are there at the
    // start.
    w.line("store delete-all");
    for (const StoreEntry& e : s.store)
        w.line("store set " + std::string(typeWord(e.type)) + " " + quoted(e.key) + " " + storeValue(e));
    w.line("wallclock at " + quoted(WallClock::format(s.wallClock)));
    if (!s.scene.empty()) w.line("load " + quoted(s.scene));

    ReplayGame replay(s);
    ScriptWriter* writer = &w;
    // Presses are written by control name as they land, so the script does not depend on pointer
    // positions or screen size.
    replay.onPressed = [writer](const std::string& name) { writer->line("click " + quoted(name)); };
    replay.onEvent = [writer](const RecordEvent& e) { writeEvent(*writer, e); };
    for (const RecordFrame& f : rec.frames) {
        replay.play(f);
        // Counted after play, because a frame's actions come before its step. A frame without a
        // step adds its actions only.
        if (f.step) w.frame(f.dt);
    }
    // Nothing flushes later, so without this the last run of frames would be missing from the
    // script.
    w.flushFrames();

    Game& game = replay.game();
    text << "# where the game ended\n";
    text << "expect scene == " << quoted(replay.engine().activeScene().name()) << "\n";
    if (const FPSPlayer* p = FPSPlayer::instance.get(); p && p->isActiveAndEnabled())
        text << "expect FPSPlayer.hitPoints == " << number(p->hitPoints, 9) << "\n";
    if (const GameControllerMap* m = GameControllerMap::instance.get(); m && m->isActiveAndEnabled())
        text << "expect GameControllerMap.kill_enemies == " << m->kill_enemies << "\n";
    // Only entries that are new or changed since the start are checked, apart from Coins, which is
    // checked even when unchanged.
    const auto before = byKey(s.store), after = byKey(storeCopy(game.store()));
    for (const auto& [key, e] : after) {
        auto was = before.find(key);
        if (was == before.end() || !sameValue(was->second, e) || key == "Coins")
            text << "expect store " << typeWord(e.type) << " " << quoted(key) << " == " << storeValue(e)
                 << "\n";
    }
    // Keys present at the start and gone at the end are checked as missing.
    for (const auto& [key, e] : before)
        if (!after.count(key)) text << "expect store missing " << quoted(key) << "\n";

    std::ofstream file(script, std::ios::binary);
    // The text is built in full before the file is opened, so an unusable record leaves an
    // existing script untouched. The flush brings a failed write to light here, while it can still
    // be reported.
    if (!(file << text.str()) || !file.flush()) {
        err << "fieldops: cannot write the script " << script << std::endl;
        return 2;
    }
    out << "wrote " << script << " (" << rec.frames.size() << " frames of " << path << ")" << std::endl;
    return 0;
}

}  // namespace fo::app

/*
 * Writes a played game to a file as a start block followed by one checked block for each frame,
 * and reads such a file back. RecordWriter gathers events until step or endHeldFrame turns them
 * into a frame, buffers the bytes, and marks the end when it is closed. readRecord mirrors it: the
 * order of fields, the tests for which fields a kind has, and the running state (frame length,
 * pointer position, numbered names) must match on both sides. A change to one side needs the same
 * change to the other. While a record is open the wall clock is pinned, so the game sees the times
 * that are written.
 */
#include "app/Record.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "content/FrontEnd.h"
#include "menus/LevelSelectionScript.h"
#include "platform/core/Clock.h"
#include "platform/render/Render.h"
#include "state/LevelManegs.h"

namespace fo::app {
namespace {

// "FOREC" and the layout's number: a record of another layout is not read as this one.
constexpr char kMagic[] = {'F', 'O', 'R', 'E', 'C', 1};
// A block longer than this is damage, not a frame.
constexpr uint64_t kMaxBlock = 16u << 20;
// Pointer positions are kept in quarter pixels, the window rounds them so before using them.
constexpr float kPointerSteps = 4;
// A frame's flags: it steps the game, it changes the frame length; or the record was closed.
constexpr uint8_t kStep = 1, kNewDt = 2, kEndOfRecord = 4;

uint32_t check32(const uint8_t* p, size_t n) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02,
// and a value below 128 takes a single byte.
void putVarint(std::vector<uint8_t>& o, uint64_t v) {
    while (v >= 0x80) {
        o.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    o.push_back(static_cast<uint8_t>(v));
}
// Folds the sign into the lowest bit, so small values of either sign stay short: -1 becomes 1, 1
// becomes 2 and -3 becomes 5.
void putSigned(std::vector<uint8_t>& o, int64_t v) {
    putVarint(o, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
void putString(std::vector<uint8_t>& o, const std::string& s) {
    putVarint(o, s.size());
    o.insert(o.end(), s.begin(), s.end());
}
// Copies the value in the machine's own byte order, as Reader::raw takes it back.
template <class T>
void putRaw(std::vector<uint8_t>& o, T v) {
    uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    o.insert(o.end(), b, b + sizeof v);
}

// Reads what the writer put; any read past the end marks the reader bad.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    // Once set it stays set, so a caller can read a run of fields and test it at the end.
    bool bad = false;
    // At most ten bytes are taken. Running out of bytes, or a tenth byte that still asks for more,
    // marks the reader bad and gives 0.
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p >= end) break;
            const uint8_t b = *p++;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        bad = true;
        return 0;
    }
    int64_t signedVarint() {
        const uint64_t u = varint();
        // Undoes putSigned: 5 gives 2 ^ -1 = -3.
        return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    }
    std::string string() {
        const uint64_t n = varint();
        // The length is compared with the bytes left before the string is built, so a damaged
        // length cannot ask for a huge one.
        if (bad || n > static_cast<uint64_t>(end - p)) {
            bad = true;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
    template <class T>
    T raw() {
        T v{};
        // With too few bytes left the result is a zero value and the position does not move.
        if (end - p < static_cast<long>(sizeof v)) {
            bad = true;
            return v;
        }
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
    uint8_t byte() { return raw<uint8_t>(); }
};

// A block: its length, its bytes and a check of them.
void putBlock(std::vector<uint8_t>& o, const std::vector<uint8_t>& payload) {
    putVarint(o, payload.size());
    o.insert(o.end(), payload.begin(), payload.end());
    putRaw(o, check32(payload.data(), payload.size()));
}

// The order of these calls is the layout of the start block, and readStart takes the fields in the
// same order.
void putStart(std::vector<uint8_t>& o, const RecordStart& s) {
    putString(o, s.version);
    putVarint(o, s.seed);
    putString(o, s.scene);
    putSigned(o, s.level);
    // One bit for each mode: a story game with developer scenes is 1 + 4 = 5.
    o.push_back(static_cast<uint8_t>((s.story ? 1 : 0) | (s.survival ? 2 : 0) | (s.developer ? 4 : 0)));
    putSigned(o, s.quality);
    o.push_back(s.windowAds ? 1 : 0);
    putSigned(o, s.wallClock);
    putRaw(o, s.width);
    putRaw(o, s.height);
    putVarint(o, s.store.size());
    for (const StoreEntry& e : s.store) {
        putString(o, e.key);
        // The type goes before the value, because it tells the reader which of the three forms
        // follows.
        o.push_back(static_cast<uint8_t>(e.type));
        if (e.type == SaveStore::Type::Int) putSigned(o, e.i);
        if (e.type == SaveStore::Type::Float) putRaw(o, e.f);
        if (e.type == SaveStore::Type::Text) putString(o, e.text);
    }
}

bool readStart(Reader& r, RecordStart& s) {
    s.version = r.string();
    s.seed = static_cast<uint32_t>(r.varint());
    s.scene = r.string();
    s.level = static_cast<int>(r.signedVarint());
    const uint8_t mode = r.byte();
    s.story = mode & 1;
    s.survival = mode & 2;
    s.developer = mode & 4;
    s.quality = static_cast<int>(r.signedVarint());
    s.windowAds = r.byte() != 0;
    s.wallClock = static_cast<std::time_t>(r.signedVarint());
    s.width = r.raw<float>();
    s.height = r.raw<float>();
    const uint64_t n = r.varint();
    // Stopping at the first bad read keeps a damaged count from running the loop on with empty
    // entries.
    for (uint64_t i = 0; i < n && !r.bad; ++i) {
        StoreEntry e;
        e.key = r.string();
        const uint8_t t = r.byte();
        // Checked before the cast, so that no entry gets a type outside the enum.
        if (t > static_cast<uint8_t>(SaveStore::Type::Text)) return false;
        e.type = static_cast<SaveStore::Type>(t);
        if (e.type == SaveStore::Type::Int) e.i = static_cast<int32_t>(r.signedVarint());
        if (e.type == SaveStore::Type::Float) e.f = r.raw<float>();
        if (e.type == SaveStore::Type::Text) e.text = r.string();
        s.store.push_back(std::move(e));
    }
    // The block must be used up exactly; bytes left over mean it does not have this layout.
    return !r.bad && r.p == r.end;
}

using Kind = RecordEvent::Kind;

// This test and the three after it say which fields follow a kind's tag. writeFrame and readRecord
// both go by them, so moving a kind from one to another changes the layout. A kind may have
// several: Axis has a name and a value, Wheel a point and a value.
bool hasName(Kind k) {
    switch (k) {
        case Kind::Press:
        case Kind::Release:
        case Kind::Axis:
        case Kind::Click:
        case Kind::Kill:
        case Kind::StoreInt:
        case Kind::StoreFloat:
        case Kind::StoreText:
        case Kind::StoreDelete:
            return true;
        default:
            return false;
    }
}
bool hasPoint(Kind k) {
    return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp || k == Kind::Wheel;
}
bool hasValue(Kind k) {
    return k == Kind::Axis || k == Kind::Wheel || k == Kind::AdSetting || k == Kind::StoreFloat;
}
bool hasCount(Kind k) {
    return k == Kind::FocusPress || k == Kind::AdEnd || k == Kind::Wall || k == Kind::Bot ||
           k == Kind::Kill || k == Kind::AdSetting || k == Kind::StoreInt || k == Kind::Seed ||
           k == Kind::Load;
}
// A tag byte above every kind: a name met for the first time, given the next number.
constexpr uint8_t kNewName = 0;
// readRecord refuses any tag above this, so it has to name the last kind. No kind may have the
// number 0, which marks a new name.
constexpr uint8_t kLastKind = static_cast<uint8_t>(Kind::Exec);

}  // namespace

std::string buildVersion() {
    return FIELDOPS_VERSION;
}

// Gathers the settings the game starts with, part from the arguments and part from process-wide
// state, so it has to run before play changes them.
RecordStart startOfGame(const SaveStore& store, uint32_t seed, const std::string& scene, bool windowAds,
                        float width, float height) {
    RecordStart s{.version = buildVersion(),
                  .seed = seed,
                  .scene = scene,
                  .level = LevelManegs::Levelindex,
                  .story = LevelSelectionScript::StoryMode,
                  .survival = LevelSelectionScript::SurvivalMode,
                  .developer = content::developerScenes,
                  .quality = QualitySettings::startLevel(),
                  .windowAds = windowAds,
                  .wallClock = std::time(nullptr),
                  .width = width,
                  .height = height,
                  .store = storeCopy(store)};
    // Pins the clock to the very time stored in the record; asking for the time again could give
    // the next second.
    WallClock::pin(s.wallClock);
    return s;
}

// Copies each entry under its own type, so that restoreStore can write it back with the matching
// setter.
std::vector<StoreEntry> storeCopy(const SaveStore& store) {
    std::vector<StoreEntry> out;
    for (const std::string& key : store.keys()) {
        const auto type = store.typeOf(key);
        if (!type) continue;
        StoreEntry e{.key = key, .type = *type};
        if (*type == SaveStore::Type::Int) e.i = store.getInt(key);
        if (*type == SaveStore::Type::Float) e.f = store.getFloat(key);
        if (*type == SaveStore::Type::Text) e.text = store.getText(key);
        out.push_back(std::move(e));
    }
    return out;
}

void restoreStore(SaveStore& store, const std::vector<StoreEntry>& entries) {
    // Everything held before is dropped, so a key that is not in the record is absent in the
    // replay as well.
    store.deleteAll();
    for (const StoreEntry& e : entries) {
        if (e.type == SaveStore::Type::Int) store.setInt(e.key, e.i);
        if (e.type == SaveStore::Type::Float) store.setFloat(e.key, e.f);
        if (e.type == SaveStore::Type::Text) store.setText(e.key, e.text);
    }
}

RecordWriter::~RecordWriter() {
    close();
}

// Starts a new record, closing one that is still open. On failure why is filled and no file is
// open, and event and step then do nothing.
bool RecordWriter::open(const std::string& path, const RecordStart& start, std::string& why) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        why = "cannot write the record " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    wall_ = start.wallClock;
    followClock_ = true;
    out_.assign(std::begin(kMagic), std::end(kMagic));
    std::vector<uint8_t> head;
    putStart(head, start);
    putBlock(out_, head);
    // The running state starts where readRecord starts it: pointer at 0, 0 and no names. The frame
    // length of -1 matches no real one, so the first step writes its own.
    lastX_ = lastY_ = 0;
    lastDt_ = -1;
    names_.clear();
    frames_ = 0;
    // Puts the start block in the file before any frame, so a game that stops early still leaves a
    // readable start.
    flush();
    return true;
}

void RecordWriter::event(RecordEvent e) {
    if (file_) pending_.push_back(std::move(e));
}

// Moves the pinned clock on when the real time has changed, and records the move as an event so
// that a replay can make it at the same frame.
void RecordWriter::tickWallClock() {
    const std::time_t now = std::time(nullptr);
    if (!file_ || !followClock_ || now == wall_) return;
    wall_ = now;
    WallClock::pin(now);
    event({.kind = Kind::Wall, .n = static_cast<int64_t>(now)});
}

void RecordWriter::step(double dt) {
    if (!file_) return;
    writeFrame(true, dt);
    sinceFlush_ += dt;
    // Counts game time, not real time: about a second of frames at most waits in the buffer.
    if (sinceFlush_ >= 1) flush();
}

// Keeps events that came while the game did not step. They get a frame without the step flag; with
// no events nothing is written.
void RecordWriter::endHeldFrame() {
    if (file_ && !pending_.empty()) writeFrame(false, 0);
}

void RecordWriter::writeFrame(bool step, double dt) {
    std::vector<uint8_t> p;
    // The length is written only when it changes. At a steady rate the first frame spends 9 bytes
    // on flags and length, and the later ones a single byte of flags.
    const bool newDt = step && dt != lastDt_;
    p.push_back(static_cast<uint8_t>((step ? kStep : 0) | (newDt ? kNewDt : 0)));
    if (newDt) {
        putRaw(p, dt);
        lastDt_ = dt;
    }
    for (const RecordEvent& e : pending_) {
        uint32_t id = 0;
        if (hasName(e.kind)) {
            // The size is taken before the insertion, so names are numbered 0, 1, 2 in order of
            // first use, which is the index each gets in the reader's list.
            auto [it, fresh] = names_.try_emplace(e.name, static_cast<uint32_t>(names_.size()));
            if (fresh) {
                // The new name goes ahead of the event's own tag, so the reader knows it by the
                // time it meets the number.
                p.push_back(kNewName);
                putString(p, e.name);
            }
            id = it->second;
        }
        p.push_back(static_cast<uint8_t>(e.kind));
        if (hasName(e.kind)) putVarint(p, id);
        if (hasPoint(e.kind)) {
            // Only the distance from the last position is stored: 10.3 rounds to 41 quarters, and
            // after 40 that is +1. The rounded position is what is kept, so rounding errors do not
            // add up.
            const auto x = static_cast<int32_t>(std::lround(e.x * kPointerSteps));
            const auto y = static_cast<int32_t>(std::lround(e.y * kPointerSteps));
            putSigned(p, x - lastX_);
            putSigned(p, y - lastY_);
            lastX_ = x;
            lastY_ = y;
        }
        if (e.kind == Kind::Size) {
            putRaw(p, e.x);
            putRaw(p, e.y);
        }
        if (hasValue(e.kind)) putRaw(p, e.value);
        if (hasCount(e.kind)) putSigned(p, e.n);
        if (e.kind == Kind::StoreText || e.kind == Kind::WallShift || e.kind == Kind::Exec)
            putString(p, e.text);
    }
    // The events belong to this frame only; left in place they would be written again with the
    // next.
    pending_.clear();
    putBlock(out_, p);
    ++frames_;
}

void RecordWriter::flush() {
    if (!file_) return;
    if (!out_.empty()) std::fwrite(out_.data(), 1, out_.size(), file_);
    out_.clear();
    std::fflush(file_);
    sinceFlush_ = 0;
}

void RecordWriter::close() {
    if (!file_) return;
    // Events still waiting must become a frame before the end mark, because the reader stops at
    // that mark.
    endHeldFrame();
    putBlock(out_, {kEndOfRecord});
    flush();
    std::fclose(file_);
    // A null file makes a second close, such as the destructor's, return at once.
    file_ = nullptr;
    WallClock::unpin();
}

// Reads the whole file and returns the start and the frames up to the first fault. The status
// tells how it ended, and problem holds a message unless the status is Whole.
RecordRead readRecord(const std::string& path) {
    RecordRead out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.problem = "cannot read the record " + path + ": " + std::strerror(errno);
        return out;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        out.status = RecordRead::Status::NotARecord;
        out.problem = path + " is not a fieldops record";
        return out;
    }
    Reader file{bytes.data() + sizeof kMagic, bytes.data() + bytes.size()};
    // One block: false with the reader's position kept when it is cut or fails its check.
    auto block = [&](Reader& body, bool& cut) {
        cut = false;
        const uint64_t n = file.varint();
        // The 4 is the size of the check after the payload. A believable length that runs past the
        // end means the file was cut; one above kMaxBlock means damage.
        if (file.bad || n > kMaxBlock || n + 4 > static_cast<uint64_t>(file.end - file.p)) {
            cut = file.bad || n <= kMaxBlock;
            return false;
        }
        body = Reader{file.p, file.p + n};
        file.p += n;
        return file.raw<uint32_t>() == check32(body.p, n);
    };
    Reader head{nullptr, nullptr};
    bool cut = false;
    if (!block(head, cut) || !readStart(head, out.start)) {
        out.status = RecordRead::Status::Unreadable;
        out.problem =
            path + (cut ? " is cut short" : " is damaged") + " before its first frame and cannot be replayed";
        return out;
    }
    // The versions must be equal to the letter; there is no reading of a near one.
    if (out.start.version != buildVersion()) {
        out.status = RecordRead::Status::OtherBuild;
        out.problem = path + " was recorded by fieldops " + out.start.version +
                      " and cannot be replayed by " + buildVersion();
        return out;
    }
    std::vector<std::string> names;
    double dt = 0;
    int32_t px = 0, py = 0;
    // Holds only if the loop reaches the end mark; each other way out sets another status.
    out.status = RecordRead::Status::Whole;
    bool closed = false;
    while (!closed) {
        // Where the block starts, kept for the message because reading the block moves the
        // position.
        const long at = static_cast<long>(file.p - bytes.data());
        if (file.p == file.end) {
            // The game stopped without closing it (a crash): every frame it holds is whole.
            const long frame = static_cast<long>(out.frames.size()) + 1;
            out.status = RecordRead::Status::Cut;
            out.problem = path + " is cut short at frame " + std::to_string(frame) + " (byte " +
                          std::to_string(at) + "); replayed up to frame " + std::to_string(frame - 1);
            break;
        }
        Reader r{nullptr, nullptr};
        const bool whole = block(r, cut);
        RecordFrame f;
        bool ok = whole;
        if (ok) {
            const uint8_t flags = r.byte();
            // The end mark counts only when it is alone in its block. Bytes after that block are
            // not looked at.
            if (flags == kEndOfRecord && r.p == r.end) {
                closed = true;
                continue;
            }
            f.step = flags & kStep;
            // A frame without this flag takes the length of the one before it, so dt lives outside
            // the loop.
            if (flags & kNewDt) dt = r.raw<double>();
            f.dt = dt;
            while (ok && !r.bad && r.p < r.end) {
                const uint8_t tag = r.byte();
                if (tag == kNewName) {
                    names.push_back(r.string());
                    continue;
                }
                if (tag > kLastKind) {
                    ok = false;
                    break;
                }
                RecordEvent e{.kind = static_cast<Kind>(tag)};
                if (hasName(e.kind)) {
                    const uint64_t id = r.varint();
                    // A number not yet given out means the contents are damaged, even though the
                    // block passed its check.
                    if (id >= names.size()) {
                        ok = false;
                        break;
                    }
                    e.name = names[id];
                }
                if (hasPoint(e.kind)) {
                    // Adds the stored distance to the last position: 40 and +1 make 41, which is
                    // 10.25 pixels.
                    px = static_cast<int32_t>(px + r.signedVarint());
                    py = static_cast<int32_t>(py + r.signedVarint());
                    e.x = static_cast<float>(px) / kPointerSteps;
                    e.y = static_cast<float>(py) / kPointerSteps;
                }
                if (e.kind == Kind::Size) {
                    e.x = r.raw<float>();
                    e.y = r.raw<float>();
                }
                if (hasValue(e.kind)) e.value = r.raw<float>();
                if (hasCount(e.kind)) e.n = r.signedVarint();
                if (e.kind == Kind::StoreText || e.kind == Kind::WallShift || e.kind == Kind::Exec)
                    e.text = r.string();
                f.events.push_back(std::move(e));
            }
            ok = ok && !r.bad;
        }
        // The faulty frame is dropped and the earlier ones are kept: with 7 frames read, the
        // message names frame 8 and a replay up to 7.
        if (!ok) {
            const long frame = static_cast<long>(out.frames.size()) + 1;
            // A block that is all there but makes no sense is damaged; only one that ran out of
            // bytes is cut.
            out.status = whole || !cut ? RecordRead::Status::Damaged : RecordRead::Status::Cut;
            out.problem = path + (out.status == RecordRead::Status::Cut ? " is cut short" : " is damaged") +
                          " at frame " + std::to_string(frame) + " (byte " + std::to_string(at) +
                          "); replayed up to frame " + std::to_string(frame - 1);
            break;
        }
        out.frames.push_back(std::move(f));
    }
    return out;
}

}  // namespace fo::app

/*
 * Keeps a key-value save in memory and writes its changes to an SQLite table in batches. Opening
 * loads the readable rows into a map; gets and sets then work on that map alone, while changed
 * keys are noted for tick() or flush() to write in one transaction. A corrupt file is moved aside
 * and replaced by a fresh one holding what could be read. One that cannot be written is loaded and
 * played without saving, and failing that an empty in-memory database takes over.
 */
#include "platform/store/SaveStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Notices.h"

namespace fo {
namespace {

namespace fs = std::filesystem;

// SQLite's own name for a database in memory. As a store path it also turns off the recovery and
// moved-file checks in flush().
constexpr const char* kMemory = ":memory:";
// Seconds a change waits before tick() writes it, so that a run of changes shares one transaction.
constexpr double kFlushDelay = 2.0;
// How long SQLite waits for another connection's lock before it reports busy; a flush that gives
// up keeps its changes and is tried again.
constexpr int kBusyTimeoutMs = 100;
// Rows per upsert statement, largest first: a big flush costs a few statements, not one a key.
constexpr size_t kBatchSizes[] = {32, 4, 1};

// Alternative index == SaveStore::Type.
using Value = std::variant<int32_t, float, std::string>;

// Being transparent lets the containers look up a string_view without building a std::string.
// Stored keys and views must hash alike, which holds because both go through the string_view hash.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

struct StmtFree {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
// sqlite3_close_v2 also accepts a connection with open statements and frees it when the last of
// them is finalized.
struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFree>;
using Db = std::unique_ptr<sqlite3, DbClose>;

// Why a file could not be used; corrupt files are moved aside, anything else is left alone.
struct OpenError {
    bool corrupt;
    std::string why;
};
using OpenResult = std::optional<OpenError>;

bool isCorruptCode(int rc) {
    // The connections are opened with extended result codes, which keep the primary code in the
    // low byte: SQLITE_CORRUPT_INDEX, 779, masks to 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenError errorOf(sqlite3* db, int rc) {
    // SQLite leaves no connection when it cannot allocate one, and then only the general text for
    // the code is to be had.
    return {isCorruptCode(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

std::string columnText(sqlite3_stmt* s, int col) {
    // The text is fetched before its byte count, as fetching may convert the value and the count
    // must describe the result. Using the count keeps text with zero bytes inside whole; a NULL
    // column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// Steps a statement that returns no rows the caller needs, then resets it for reuse.
int stepOnce(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int runOnce(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt s(raw);
    return rc != SQLITE_OK ? rc : stepOnce(s.get());
}

// Only placeholders go into the text; every key and value is bound.
std::string upsertSql(size_t rows) {
    // Each row takes three placeholders, so four rows use parameters 1 to 12, the numbering
    // writeRows() relies on.
    std::string sql = "INSERT INTO kv(key, type, value) VALUES (?, ?, ?)";
    for (size_t i = 1; i < rows; ++i) sql += ", (?, ?, ?)";
    return sql + " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
}

// Text is bound without a copy, so v must stay alive and unchanged until the statement has been
// stepped.
void bindValue(sqlite3_stmt* s, int col, const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int(s, col, *i);
    if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(s, col, *f);
    if (auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_text(s, col, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
}

// Tells whether storing x would change nothing, the type included: a key holding the integer 1
// does not match the float 1.
template <class T>
bool holdsSame(const Value& v, T x) {
    if constexpr (std::is_same_v<T, float>) {
        const float* f = std::get_if<float>(&v);
        // Compares bits, so setting the same NaN again is no change, while 0 and -0 count as
        // different.
        return f && std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(x);
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        const std::string* s = std::get_if<std::string>(&v);
        return s && *s == x;
    } else {
        const int32_t* i = std::get_if<int32_t>(&v);
        return i && *i == x;
    }
}

// The index is named outright in these three overloads because it is also the type code written to
// the table; no implicit conversion may choose another alternative.
Value toValue(int32_t x) {
    return Value(std::in_place_index<0>, x);
}
Value toValue(float x) {
    return Value(std::in_place_index<1>, x);
}
Value toValue(std::string_view x) {
    return Value(std::in_place_index<2>, x);
}

// Numbers come here; for a string_view the plain overload below is preferred.
template <class T>
void assignValue(Value& v, T x) {
    v = toValue(x);
}
// Reuses the text's buffer when the key already holds a text.
void assignValue(Value& v, std::string_view x) {
    if (auto* s = std::get_if<std::string>(&v))
        s->assign(x);
    else
        v = toValue(x);
}

// A stored row's value, or nothing when its type code or value is not one this game writes.
std::optional<Value> decodeRow(sqlite3_stmt* s) {
    // SQLite converts on reading, so the storage class is checked first: a type column holding the
    // text "abc" would otherwise read as 0, the code for an integer.
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    const int storage = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int64(s, 1)) {
        case static_cast<int>(SaveStore::Type::Int): {
            // Read at full width and then checked, so a stored 3000000000 is refused instead of
            // being cut to 32 bits.
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (storage != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            return toValue(static_cast<int32_t>(v));
        }
        case static_cast<int>(SaveStore::Type::Float):
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) return toValue(std::numeric_limits<float>::quiet_NaN());
            // The value column is declared without a type, so a float such as 2.0 stays a float in
            // the table and this test holds for rows written here.
            if (storage != SQLITE_FLOAT) return std::nullopt;
            return toValue(static_cast<float>(sqlite3_column_double(s, 2)));
        case static_cast<int>(SaveStore::Type::Text):
            if (storage != SQLITE_TEXT) return std::nullopt;
            return Value(std::in_place_index<2>, columnText(s, 2));
        default:
            return std::nullopt;
    }
}

// Creates the folders on the way to path (saying so when told); says why the path can never
// hold a store, if so.
std::optional<std::string> unusablePath(const std::string& path,
                                        const std::function<void(std::string)>& tell) {
    if (path.empty()) return "no path was given";
    std::error_code ec;
    const fs::path p(path);
    const fs::path folder = p.parent_path();
    // A bare file name has no parent folder, and then there is nothing to create.
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create its folder " + folder.string() + ": " + ec.message();
        if (tell) tell("created the folder " + folder.string() + " for the save store " + path);
    }
    // A missing file is no obstacle: both tests below are false for it, and open() creates it.
    const fs::file_status st = fs::status(p, ec);
    if (fs::is_directory(st)) return "it is a directory";
    if (fs::exists(st) && !fs::is_regular_file(st)) return "it is not a regular file";
    return std::nullopt;
}

bool isEmptyFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec;
}

// SQLite reads a name beginning with "file:" as an address; a save path is always a file name.
std::string fileName(const std::string& path) {
    return path.starts_with("file:") ? "./" + path : path;
}

// An address that opens the file without locks or journal, for a folder where neither can be made.
std::string immutableAddress(const std::string& path) {
    std::error_code ec;
    const std::string full = fs::absolute(path, ec).string();
    std::string out = "file:";
    static const char* hex = "0123456789ABCDEF";
    // Unsigned, because isalnum() needs a non-negative value and the shift below must give an
    // index from 0 to 15.
    for (unsigned char c : full) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // A space, 0x20, becomes %20. A '?' or '#' has to be escaped, or it would end the path
            // part of the address.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?immutable=1";
}

std::string asideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // A second file set aside within the same second gets the ending -2, the next one -3.
    for (int n = 2; fs::exists(name, ec) && n < 100000; ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file (and its journal, so a stale one is never replayed into the fresh store).
std::optional<std::string> moveAside(const std::string& path, std::string& failure) {
    const std::string aside = asideName(path);
    std::error_code ec;
    // The main file goes first, so when this fails nothing has been moved yet.
    fs::rename(path, aside, ec);
    if (ec) {
        failure = ec.message();
        return std::nullopt;
    }
    // The journals get the new name with the same suffix, so SQLite still pairs them with the file
    // set aside.
    for (const char* suffix : {"-wal", "-journal"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    // The -shm file is only an index into the WAL, which SQLite rebuilds, so it is not kept.
    fs::remove(path + "-shm", ec);
    return aside;
}

// Not owned: setCurrent() only stores the pointer, and a store's destructor takes it out again.
std::atomic<SaveStore*> currentStore{nullptr};

}  // namespace

// All state behind the public class. The map values answers every read, while dirtyKeys and wipe
// describe how the table still differs from it. The statements are declared after db and so are
// destroyed before it.
struct SaveStore::Impl {
    Db db;
    Stmt begin, commit, rollback, remove, removeAll;
    std::array<Stmt, std::size(kBatchSizes)> upserts;
    ValueMap values;
    // The entries of the last keys read, by where the key's text lies: the game reads the same
    // few keys every frame, and a look here costs a comparison instead of hashing the key. Entries
    // of the map keep their place until erased, so only erasing clears these.
    mutable std::array<const ValueMap::value_type*, 8> recent{};
    // Keys to bring up to date in the table: one that is present in values is written, one that is
    // absent is deleted.
    KeySet dirtyKeys;
    bool wipe = false;  // a deleteAll() waits for the next flush
    // Both are on the clock passed to tick(). pendingSince is when the wait for the next flush
    // began; it stays empty when a change comes before the first tick.
    std::optional<double> pendingSince, lastTick;
    // Failures in a row, so the player hears of the first one and of the recovery, not of each
    // retry.
    int failedFlushes = 0;
    // The outcome of the last write step; flush() reads it to decide whether the file is corrupt.
    int lastRc = SQLITE_OK;
    std::string lastError;
    std::vector<const ValueMap::value_type*> rows;  // the keys a flush writes, kept for its capacity

    std::string start(const std::string& path);
    std::string fallBack(const std::string& path, const std::string& why);
    std::string readOnly(const std::string& path, const std::string& why);
    OpenResult recover(const std::string& path, const std::string& why, size_t kept = 0);
    size_t salvage();
    OpenResult open(const std::string& path);
    OpenResult openReadOnly(const std::string& address, int flags);
    void tell(const std::string& what);
    OpenResult checkShape();
    OpenResult prepare(const char* sql, Stmt& out);
    OpenResult prepareAll();
    bool prepareUpsert(size_t i);
    OpenResult load(const std::string& path);
    void resetUnreadable(const std::string& path, const std::vector<std::string>& keys);
    void close();

    template <class T>
    const T* find(std::string_view key) const;
    void clearValues() {
        recent.fill(nullptr);
        values.clear();
    }
    template <class T>
    void put(std::string_view key, T x);
    void erase(std::string_view key);
    void eraseAll();
    void markDirty(std::string_view key);
    void markAllDirty();
    bool isDirty() const { return wipe || !dirtyKeys.empty(); }

    void flush(const std::string& path);
    bool flushDue(double now);
    bool ensureWritable(const std::string& path);
    bool writeBatch();
    bool removeKey(const std::string& key);
    bool writeRows();
    bool writeRows(sqlite3_stmt* s, size_t first, size_t count);
    bool step(sqlite3_stmt* s);
    void flushed(const std::string& path);
    void flushFailed(const std::string& path);
};

// ---- opening -----------------------------------------------------------------------------

std::string SaveStore::Impl::start(const std::string& path) {
    if (path == kMemory) {
        if (auto err = open(kMemory)) Log::line("SaveStore: no in-memory database (" + err->why + ")");
        return kMemory;
    }
    if (auto why = unusablePath(path, [this](const std::string& m) { tell(m); })) return fallBack(path, *why);
    // Asked before open(), which writes a table into the file and so hides that it was empty.
    const bool wasEmpty = isEmptyFile(path);
    OpenResult err = open(path);
    if (!err) err = load(path);
    if (err && err->corrupt) {
        // The order matters: salvage() reads through the damaged database while it is still open,
        // and recover() closes it.
        const size_t kept = salvage();
        err = recover(path, err->why, kept);
        if (!err) {
            // The fresh table is empty, so every salvaged value has to be written, not just later
            // changes.
            markAllDirty();
            flush(path);
        }
    }
    // recover() reports a failed move as not corrupt, so a damaged file that has to stay where it
    // is also gets the read-only attempt.
    if (err && !err->corrupt) return readOnly(path, err->why);
    if (err) return fallBack(path, err->why);
    if (wasEmpty) tell("the save store " + path + " was an empty file; a new store starts in it");
    return path;
}

void SaveStore::Impl::tell(const std::string& what) {
    Log::line("SaveStore: " + what);
    Notices::post(what);
}

std::string SaveStore::Impl::fallBack(const std::string& path, const std::string& why) {
    tell("cannot open the save store at " + path + " (" + why + "); playing without saving");
    // Drops what a failed load may have left, so that play starts from an empty store.
    clearValues();
    dirtyKeys.clear();
    open(kMemory);
    return kMemory;
}

// A store that can be read but not written: the progress in it is played, and nothing is saved.
std::string SaveStore::Impl::readOnly(const std::string& path, const std::string& why) {
    constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    // The ordinary read-only open comes first, as it respects locks and reads a WAL. The immutable
    // one is for when that fails.
    const std::pair<std::string, int> ways[] = {{fileName(path), kFlags},
                                                {immutableAddress(path), kFlags | SQLITE_OPEN_URI}};
    for (const auto& [address, flags] : ways) {
        clearValues();
        // Both calls return an error or nothing, so a result here means that this way failed and
        // the next one is tried.
        if (openReadOnly(address, flags) || load(path)) continue;
        // Closing leaves values alone: the loaded keys go on answering reads while the file itself
        // is no longer in use.
        close();
        open(kMemory);
        tell("the save store " + path + " cannot be written (" + why + "); loaded the " +
             std::to_string(values.size()) + " keys kept there, playing without saving");
        return kMemory;
    }
    return fallBack(path, why);
}

OpenResult SaveStore::Impl::openReadOnly(const std::string& address, int flags) {
    close();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(address.c_str(), &raw, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails. Taking ownership before the
    // check lets errorOf() read its message and close() release it.
    db.reset(raw);
    if (rc != SQLITE_OK) return errorOf(db.get(), rc);
    return checkShape();
}

// Whatever rows of a damaged store can still be read, for the fresh store that replaces it.
size_t SaveStore::Impl::salvage() {
    sqlite3_stmt* raw = nullptr;
    if (!db ||
        sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM kv", -1, &raw, nullptr) != SQLITE_OK)
        return values.size();
    Stmt stmt(raw);
    // The scan ends at the first error and keeps the rows before it; try_emplace leaves alone
    // those that load() had already read.
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        if (auto value = decodeRow(stmt.get()); value && sqlite3_column_type(stmt.get(), 0) == SQLITE_TEXT)
            values.try_emplace(columnText(stmt.get(), 0), std::move(*value));
    return values.size();
}

// Moves the unreadable file aside and opens a fresh one in its place; kept: the keys read from it.
OpenResult SaveStore::Impl::recover(const std::string& path, const std::string& why, size_t kept) {
    // The file is closed before it is renamed, or the connection would go on working with the
    // moved file.
    close();
    std::string failure;
    const auto aside = moveAside(path, failure);
    if (!aside) {
        clearValues();
        return OpenError{false, why + "; moving it aside failed: " + failure};
    }
    if (OpenResult err = open(path)) return err;
    tell("the save store " + path + " could not be read (" + why + "); moved it aside to " + *aside +
         " and started a fresh store" +
         (kept ? " with the " + std::to_string(kept) + " keys that could still be read" : std::string()));
    return std::nullopt;
}

OpenResult SaveStore::Impl::open(const std::string& path) {
    close();
    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(fileName(path).c_str(), &raw, flags, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) return errorOf(db.get(), rc);
    // Asked to open for writing, SQLite quietly falls back to read-only when the file allows no
    // more, so success alone does not prove that saving will work.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return OpenError{false, "it is read-only"};
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Checked before the statements below, which would change the file: a database that is not a
    // save is recognised before anything is written to it.
    if (auto err = checkShape()) return err;
    // WAL with a full sync: a commit is one append and one fsync, and survives power loss.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA secure_delete=OFF",
          "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID"})
        if (int rc2 = runOnce(db.get(), sql); rc2 != SQLITE_OK) return errorOf(db.get(), rc2);
    return prepareAll();
}

// Accepts a database whose kv table has the expected columns and passes quick_check, or one with
// nothing in it yet. It only reads, so openReadOnly() can use it too.
OpenResult SaveStore::Impl::checkShape() {
    using Column = std::pair<std::string, int>;  // name, primary-key position
    static const std::vector<Column> expected{{"key", 1}, {"type", 0}, {"value", 0}};
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "SELECT name, pk FROM pragma_table_info('kv')", -1, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) return errorOf(db.get(), rc);
    std::vector<Column> columns;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        columns.emplace_back(columnText(s.get(), 0), sqlite3_column_int(s.get(), 1));
    if (rc != SQLITE_DONE) return errorOf(db.get(), rc);
    if (!columns.empty() && columns != expected) return OpenError{true, "its table has an unexpected layout"};
    // No columns means no kv table. The count then answers 1 for an empty database, which open()
    // may fill, and 0 for one that holds something else.
    const char* check = columns.empty() ? "SELECT count(*) = 0 FROM sqlite_schema" : "PRAGMA quick_check";
    rc = sqlite3_prepare_v2(db.get(), check, -1, &raw, nullptr);
    s.reset(raw);
    if (rc != SQLITE_OK) return errorOf(db.get(), rc);
    if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return errorOf(db.get(), rc);
    // One row is enough: quick_check answers a single "ok" when it finds nothing, and otherwise
    // its first row names a problem.
    const std::string answer = columnText(s.get(), 0);
    if (columns.empty() && answer != "1") return OpenError{true, "it is a database without a save table"};
    if (!columns.empty() && answer != "ok")
        return OpenError{true, "it failed the integrity check: " + answer};
    return std::nullopt;
}

OpenResult SaveStore::Impl::prepare(const char* sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long.
    const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? std::nullopt : OpenResult(errorOf(db.get(), rc));
}

OpenResult SaveStore::Impl::prepareAll() {
    // BEGIN IMMEDIATE takes the write lock at the start, so a locked database fails there and not
    // halfway through the rows.
    const std::pair<Stmt*, const char*> fixed[] = {
        {&begin, "BEGIN IMMEDIATE"},    {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},        {&remove, "DELETE FROM kv WHERE key = ?1"},
        {&removeAll, "DELETE FROM kv"},
    };
    for (const auto& [stmt, sql] : fixed)
        if (auto err = prepare(sql, *stmt)) return err;
    // The upserts are prepared when a flush first needs one: most flushes write a few keys, and
    // the long statements cost more to parse than the start-up of a session should pay.
    return std::nullopt;
}

bool SaveStore::Impl::prepareUpsert(size_t i) {
    if (upserts[i]) return true;
    const OpenResult err = prepare(upsertSql(kBatchSizes[i]).c_str(), upserts[i]);
    if (!err) return true;
    // flush() judges corruption by lastRc, so a failed prepare has to leave its code there just as
    // a failed step does.
    lastRc = sqlite3_errcode(db.get());
    lastError = err->why;
    return false;
}

// Entries whose value is not of the type they are marked with read as missing; the next save
// removes them, and the player is told which.
void SaveStore::Impl::resetUnreadable(const std::string& path, const std::vector<std::string>& keys) {
    constexpr size_t kNamed = 8;
    std::string names;
    // Ten skipped keys list the first eight and end with "and 2 more".
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i) names += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > kNamed) names += " and " + std::to_string(keys.size() - kNamed) + " more";
    // Marked dirty while absent from values, a key is deleted from the table by the next flush.
    for (const auto& key : keys) markDirty(key);
    tell("skipped " + std::to_string(keys.size()) + " entries of unknown type in " + path + " (" + names +
         "); they read as missing and are reset at the next save");
}

OpenResult SaveStore::Impl::load(const std::string& path) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM kv", -1, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) return errorOf(db.get(), rc);
    std::vector<std::string> skipped;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        auto value = decodeRow(s.get());
        if (value && sqlite3_column_type(s.get(), 0) == SQLITE_TEXT)
            values.insert_or_assign(columnText(s.get(), 0), std::move(*value));
        else
            skipped.push_back(columnText(s.get(), 0));
    }
    // The loop ends on errors as well as after the last row. On an error values may be partly
    // filled, which start() deals with by salvaging or by clearing it.
    if (rc != SQLITE_DONE) return errorOf(db.get(), rc);
    if (!skipped.empty()) resetUnreadable(path, skipped);
    return std::nullopt;
}

void SaveStore::Impl::close() {
    // Statements go before their connection, so that it can close at once. With nothing open this
    // does nothing, and values and the dirty marks stay as they are.
    for (Stmt* s : {&begin, &commit, &rollback, &remove, &removeAll}) s->reset();
    for (Stmt& s : upserts) s.reset();
    db.reset();
}

// ---- memory ------------------------------------------------------------------------------

template <class T>
const T* SaveStore::Impl::find(std::string_view key) const {
    // Address 0x1008 and length 5 give 513 ^ 5 = 516, and 516 % 8 is slot 4. A key read from the
    // same place lands in the same slot each time.
    const auto slot = (reinterpret_cast<uintptr_t>(key.data()) >> 3 ^ key.size()) % recent.size();
    // The text is still compared, as other keys may share the slot or a buffer may hold new text.
    // A value of another type gives null, just as after a map lookup.
    if (const ValueMap::value_type* e = recent[slot]; e && e->first == key) return std::get_if<T>(&e->second);
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    // Only hits are remembered; a missing key is looked up each time, so adding it later leaves no
    // stale answer behind.
    recent[slot] = &*it;
    return std::get_if<T>(&it->second);
}

template <class T>
void SaveStore::Impl::put(std::string_view key, T x) {
    // An equal value returns before the key is marked, so setting the same thing every frame
    // causes no write. A changed one is assigned in place, which keeps the pointers in recent
    // valid.
    const auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), toValue(x));
    else if (holdsSame(it->second, x))
        return;
    else
        assignValue(it->second, x);
    markDirty(key);
}

void SaveStore::Impl::erase(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    // The entry may sit in several slots, having been read through different addresses, so all are
    // cleared before it is freed.
    recent.fill(nullptr);
    values.erase(it);
    markDirty(key);
}

void SaveStore::Impl::eraseAll() {
    clearValues();
    // The wipe covers every row in the table, so earlier marks are no longer needed. Keys set
    // after this are marked anew and written after the wipe.
    dirtyKeys.clear();
    wipe = true;
    if (!pendingSince) pendingSince = lastTick;
}

void SaveStore::Impl::markDirty(std::string_view key) {
    // Looks first, so a key that is already marked costs no new string.
    if (dirtyKeys.find(key) == dirtyKeys.end()) dirtyKeys.emplace(key);
    if (!pendingSince) pendingSince = lastTick;
}

// Makes the next batch empty the table and write every value, for a file whose content no longer
// matches what was saved before.
void SaveStore::Impl::markAllDirty() {
    wipe = true;
    for (const auto& entry : values) dirtyKeys.insert(entry.first);
}

// ---- writing -----------------------------------------------------------------------------

void SaveStore::Impl::flush(const std::string& path) {
    if (!isDirty()) return;
    if (ensureWritable(path) && writeBatch()) return flushed(path);
    // A batch that failed partway may leave its transaction open, and the next BEGIN would then
    // fail. SQLite rolls back by itself on some errors, hence the question whether one is still
    // open.
    if (db && !sqlite3_get_autocommit(db.get())) stepOnce(rollback.get());
    // Only corruption earns a fresh file; after a lock or a full disk the file stays and the
    // changes wait.
    if (isCorruptCode(lastRc) && path != kMemory && !recover(path, lastError).has_value()) {
        markAllDirty();
        if (writeBatch()) return flushed(path);
    }
    flushFailed(path);
}

bool SaveStore::Impl::flushDue(double now) {
    // Recorded even with nothing to save, because the next change takes its starting time from
    // here.
    lastTick = now;
    if (!isDirty()) return false;
    // Starts the wait now for a change made before the first tick, or when the clock has gone
    // back.
    if (!pendingSince || now < *pendingSince) pendingSince = now;
    // The wait runs from the first change and later ones do not extend it: a change at 10.0 is not
    // due at 11.9 but is at 12.0, however many followed.
    return now - *pendingSince >= kFlushDelay;
}

// Reopens the file when it was deleted or replaced while open, so the saves are not written
// into a file nobody will read again.
bool SaveStore::Impl::ensureWritable(const std::string& path) {
    int moved = 0;
    // When SQLite cannot tell, moved stays 0 and the file is taken to be in place.
    if (db && path != kMemory) sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (db && !moved) return true;
    if (db)
        Log::line("SaveStore: " + path +
                  " was removed or replaced while open; writing the store there again");
    std::optional<std::string> unusable = path == kMemory ? std::nullopt : unusablePath(path, nullptr);
    OpenResult err = unusable ? OpenError{false, *unusable} : open(path);
    if (err) {
        close();
        // A fixed code that does not count as corrupt, so flush() reports the failure instead of
        // moving a file aside.
        lastRc = SQLITE_CANTOPEN;
        lastError = err->why;
        return false;
    }
    // The file at this path lacks the rows saved earlier, so the whole store is written and not
    // just the latest changes.
    markAllDirty();
    return true;
}

// One transaction: either all changes reach the table or, after the caller's rollback, none do.
// The wipe has to come first, or it would delete the rows just written.
bool SaveStore::Impl::writeBatch() {
    if (!step(begin.get())) return false;
    if (wipe && !step(removeAll.get())) return false;
    rows.clear();
    // Deletions run during this loop, while rows to write are only gathered. The gathered pointers
    // hold because values does not change during a batch.
    for (const auto& key : dirtyKeys) {
        const auto it = values.find(key);
        if (it != values.end())
            rows.push_back(&*it);
        else if (!removeKey(key))
            return false;
    }
    return writeRows() && step(commit.get());
}

bool SaveStore::Impl::removeKey(const std::string& key) {
    sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return step(remove.get());
}

// Takes the largest statement that still fits: 45 rows go out as one of 32, three of 4 and one of
// 1. The final size of 1 means that no row is left over.
bool SaveStore::Impl::writeRows() {
    size_t done = 0;
    for (size_t i = 0; i < upserts.size(); ++i)
        for (; rows.size() - done >= kBatchSizes[i]; done += kBatchSizes[i])
            if (!prepareUpsert(i) || !writeRows(upserts[i].get(), done, kBatchSizes[i])) return false;
    return true;
}

bool SaveStore::Impl::writeRows(sqlite3_stmt* s, size_t first, size_t count) {
    for (size_t r = 0; r < count; ++r) {
        const auto& [key, value] = *rows[first + r];
        // Row r = 1 starts after column 3 and binds parameters 4, 5 and 6.
        const int col = static_cast<int>(3 * r);
        sqlite3_bind_text(s, col + 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The index of the alternative is the type code that decodeRow() reads back.
        sqlite3_bind_int(s, col + 2, static_cast<int>(value.index()));
        bindValue(s, col + 3, value);
    }
    return step(s);
}

// Unlike stepOnce(), this takes only SQLITE_DONE as success and keeps the code and message of a
// failure for flush() and its report.
bool SaveStore::Impl::step(sqlite3_stmt* s) {
    lastRc = sqlite3_step(s);
    if (lastRc == SQLITE_DONE) {
        sqlite3_reset(s);
        return true;
    }
    lastError = sqlite3_errmsg(db.get());
    sqlite3_reset(s);
    return false;
}

// Reached only after a commit, so the marks of unsaved changes survive every failed attempt.
void SaveStore::Impl::flushed(const std::string& path) {
    if (failedFlushes > 0)
        tell("saved to " + path + " again after " + std::to_string(failedFlushes) + " failed attempts");
    failedFlushes = 0;
    dirtyKeys.clear();
    wipe = false;
    pendingSince.reset();
}

void SaveStore::Impl::flushFailed(const std::string& path) {
    if (failedFlushes++ == 0)
        tell("could not save to " + path + " (" + lastError + "); keeping the changes to retry");
    // Starts the delay again, so tick() retries after another kFlushDelay and not at every call.
    pendingSince = lastTick;
}

// ---- the public face ---------------------------------------------------------------------

SaveStore::SaveStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
    // start() returns the path really in use, which is kMemory after a fallback; later flushes
    // then leave the file alone.
    path_ = impl_->start(path);
}

SaveStore::~SaveStore() {
    flush();
    SaveStore* self = this;
    // Clears the pointer only if it still names this store, so one set in the meantime stays. The
    // exchange may overwrite its first argument, hence the local copy.
    currentStore.compare_exchange_strong(self, nullptr);
}

// A key that holds another type gives the default, as a missing one does; nothing is converted.
// The other getters follow the same rule.
int32_t SaveStore::getInt(std::string_view key, int32_t def) const {
    const int32_t* v = impl_->find<int32_t>(key);
    return v ? *v : def;
}

float SaveStore::getFloat(std::string_view key, float def) const {
    const float* v = impl_->find<float>(key);
    return v ? *v : def;
}

std::string SaveStore::getText(std::string_view key, std::string_view def) const {
    const std::string* v = impl_->find<std::string>(key);
    return v ? *v : std::string(def);
}

bool SaveStore::hasKey(std::string_view key) const {
    // True for a key of any type, so a getter for a different type may still return its default.
    return impl_->values.contains(key);
}

std::optional<SaveStore::Type> SaveStore::typeOf(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

// The order is that of the hash map and means nothing.
std::vector<std::string> SaveStore::keys() const {
    std::vector<std::string> out;
    out.reserve(impl_->values.size());
    for (const auto& entry : impl_->values) out.push_back(entry.first);
    return out;
}

void SaveStore::setInt(std::string_view key, int32_t value) {
    impl_->put(key, value);
}
void SaveStore::setFloat(std::string_view key, float value) {
    impl_->put(key, value);
}
void SaveStore::setText(std::string_view key, std::string_view value) {
    impl_->put(key, value);
}
void SaveStore::deleteKey(std::string_view key) {
    impl_->erase(key);
}
void SaveStore::deleteAll() {
    impl_->eraseAll();
}

void SaveStore::flush() {
    impl_->flush(path_);
}
bool SaveStore::dirty() const {
    return impl_->isDirty();
}
size_t SaveStore::size() const {
    return impl_->values.size();
}

// Without these calls changes stay in memory until flush() or the destructor writes them.
void SaveStore::tick(double unscaledTime) {
    if (impl_->flushDue(unscaledTime)) flush();
}

SaveStore& SaveStore::current() {
    // With no current store set, all callers share one store in memory, so what they set can be
    // read back until the program ends.
    if (SaveStore* store = currentStore.load()) return *store;
    // Never destroyed, so it outlives every static that might still read it at exit.
    static SaveStore* fallback = new SaveStore(kMemory);
    return *fallback;
}

void SaveStore::setCurrent(SaveStore* store) {
    // The caller keeps ownership; passing null brings the in-memory fallback back into use.
    currentStore.store(store);
}

std::string SaveStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as missing, or the path would begin at the root
    // folder.
    if (xdg && *xdg) return std::string(xdg) + "/fieldops/save.db";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // The user database may still know the home folder when HOME is missing; it can also have
        // no entry, which gives null.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && *home) return std::string(home) + "/.local/share/fieldops/save.db";
    Log::line("SaveStore: neither XDG_DATA_HOME nor HOME is set; saves are kept in memory only");
    return kMemory;
}

}  // namespace fo

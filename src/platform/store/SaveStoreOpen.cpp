#include <unistd.h>

#include <cctype>
#include <ctime>
#include <functional>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/store/SaveStore.h"
#include "platform/store/SaveStoreInternal.h"

namespace fo {
namespace {

constexpr int kBusyTimeoutMs = 100;

OpenError errorOf(sqlite3* db, int rc) {
    return {isCorruptCode(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

int runOnce(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt s(raw);
    return rc != SQLITE_OK ? rc : stepOnce(s.get());
}

// Only placeholders go into the text; every key and value is bound.
std::string upsertSql(size_t rows) {
    std::string sql = "INSERT INTO kv(key, type, value) VALUES (?, ?, ?)";
    for (size_t i = 1; i < rows; ++i) sql += ", (?, ?, ?)";
    return sql + " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
}

// A stored row's value, or nothing when its type code or value is not one this game writes.
std::optional<Value> decodeRow(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    const int storage = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int64(s, 1)) {
        case static_cast<int>(SaveStore::Type::Int): {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (storage != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            return toValue(static_cast<int32_t>(v));
        }
        case static_cast<int>(SaveStore::Type::Float):
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) return toValue(std::numeric_limits<float>::quiet_NaN());
            if (storage != SQLITE_FLOAT) return std::nullopt;
            return toValue(static_cast<float>(sqlite3_column_double(s, 2)));
        case static_cast<int>(SaveStore::Type::Text):
            if (storage != SQLITE_TEXT) return std::nullopt;
            return Value(std::in_place_index<2>, columnText(s, 2));
        default:
            return std::nullopt;
    }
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
    for (unsigned char c : full) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?immutable=1";
}

// The name a file is moved aside to: its own with the tag and the local date and time.
std::string asideName(const std::string& path, const char* tag = ".corrupt-") {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + tag + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) && n < 100000; ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file (and its journal, so a stale one is never replayed into the fresh store).
std::optional<std::string> moveAside(const std::string& path, std::string& failure) {
    const std::string aside = asideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        failure = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-journal"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    fs::remove(path + "-shm", ec);
    return aside;
}

// Whether the file at `file` opens as a sound store: a save table of the right layout (or nothing
// at all) and a clean integrity check.
bool soundStore(const std::string& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) return false;
    auto firstText = [&](const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &st, nullptr) != SQLITE_OK) return false;
        Stmt s(st);
        if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
        out = columnText(s.get(), 0);
        return true;
    };
    std::string layout, tables, check;
    return firstText("SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('kv')", layout) &&
           firstText("SELECT count(*) FROM sqlite_schema", tables) &&
           firstText("PRAGMA quick_check", check) && (layout == "key:1,type:0,value:0" || tables == "0") &&
           check == "ok";
}

// A journal left beside the save is replayed into it when SQLite opens the save. The save's own (a
// session cut off before its last commits were folded in) must be; one of another database would
// write that database's pages over the save. So a copy of the save is opened with the journal
// first: when the copy is no sound store afterwards, the journal is moved aside, untouched, and the
// save is opened as it was. The copy is skipped (and the journal trusted) where none can be made.
void setAsideForeignJournals(const std::string& path, const std::function<void(std::string)>& tell) {
    static int checks = 0;
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = path + suffix;
        std::error_code ec;
        if (!fs::is_regular_file(journal, ec)) continue;
        const fs::path dir = fs::temp_directory_path(ec) / ("fieldops-journal-" + std::to_string(::getpid()) +
                                                            "-" + std::to_string(++checks));
        if (ec || !fs::create_directories(dir, ec)) continue;
        const fs::path copy = dir / "save.db";
        bool copied = fs::copy_file(journal, copy.string() + suffix, ec);
        if (copied && fs::exists(path, ec)) copied = fs::copy_file(path, copy, ec);
        const bool sound = !copied || soundStore(copy.string());
        fs::remove_all(dir, ec);
        if (sound) continue;
        const std::string aside = asideName(journal, ".foreign-");
        fs::rename(journal, aside, ec);
        if (ec) continue;
        fs::remove(path + "-shm", ec);
        if (tell)
            tell("the journal " + journal +
                 " beside the save store is not the store's own; moved it aside to " + aside +
                 " and opened the store as it was");
    }
}

}  // namespace

// ---- opening -----------------------------------------------------------------------------

std::string SaveStore::Impl::start(const std::string& path) {
    if (path == kMemory) {
        if (auto err = open(kMemory)) Log::line("SaveStore: no in-memory database (" + err->why + ")");
        return kMemory;
    }
    if (auto why = unusablePath(path, [this](const std::string& m) { tell(m); })) return fallBack(path, *why);
    setAsideForeignJournals(path, [this](const std::string& m) { tell(m); });
    const bool wasEmpty = isEmptyFile(path);
    OpenResult err = open(path);
    if (!err) err = load(path);
    if (err && err->corrupt) {
        const size_t kept = salvage();
        err = recover(path, err->why, kept);
        if (!err) {
            markAllDirty();
            flush(path);
        }
    }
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
    clearValues();
    dirtyKeys.clear();
    open(kMemory);
    return kMemory;
}

// A store that can be read but not written: the progress in it is played, and nothing is saved.
std::string SaveStore::Impl::readOnly(const std::string& path, const std::string& why) {
    constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const std::pair<std::string, int> ways[] = {{fileName(path), kFlags},
                                                {immutableAddress(path), kFlags | SQLITE_OPEN_URI}};
    for (const auto& [address, flags] : ways) {
        clearValues();
        if (openReadOnly(address, flags) || load(path)) continue;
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
    while (sqlite3_step(stmt.get()) == SQLITE_ROW)
        if (auto value = decodeRow(stmt.get()); value && sqlite3_column_type(stmt.get(), 0) == SQLITE_TEXT)
            values.try_emplace(columnText(stmt.get(), 0), std::move(*value));
    return values.size();
}

// Moves the unreadable file aside and opens a fresh one in its place; kept: the keys read from it.
OpenResult SaveStore::Impl::recover(const std::string& path, const std::string& why, size_t kept) {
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
    if (sqlite3_db_readonly(db.get(), "main") == 1) return OpenError{false, "it is read-only"};
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (auto err = checkShape()) return err;
    // WAL with a full sync: a commit is one append and one fsync, and survives power loss.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA secure_delete=OFF",
          "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID"})
        if (int rc2 = runOnce(db.get(), sql); rc2 != SQLITE_OK) return errorOf(db.get(), rc2);
    return prepareAll();
}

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
    const char* check = columns.empty() ? "SELECT count(*) = 0 FROM sqlite_schema" : "PRAGMA quick_check";
    rc = sqlite3_prepare_v2(db.get(), check, -1, &raw, nullptr);
    s.reset(raw);
    if (rc != SQLITE_OK) return errorOf(db.get(), rc);
    if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return errorOf(db.get(), rc);
    const std::string answer = columnText(s.get(), 0);
    if (columns.empty() && answer != "1") return OpenError{true, "it is a database without a save table"};
    if (!columns.empty() && answer != "ok")
        return OpenError{true, "it failed the integrity check: " + answer};
    return std::nullopt;
}

OpenResult SaveStore::Impl::prepare(const char* sql, Stmt& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? std::nullopt : OpenResult(errorOf(db.get(), rc));
}

OpenResult SaveStore::Impl::prepareAll() {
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
    lastRc = sqlite3_errcode(db.get());
    lastError = err->why;
    return false;
}

// Entries whose value is not of the type they are marked with read as missing; the next save
// removes them, and the player is told which.
void SaveStore::Impl::resetUnreadable(const std::string& path, const std::vector<std::string>& keys) {
    constexpr size_t kNamed = 8;
    std::string names;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i) names += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > kNamed) names += " and " + std::to_string(keys.size() - kNamed) + " more";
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
    if (rc != SQLITE_DONE) return errorOf(db.get(), rc);
    if (!skipped.empty()) resetUnreadable(path, skipped);
    return std::nullopt;
}

void SaveStore::Impl::close() {
    for (Stmt* s : {&begin, &commit, &rollback, &remove, &removeAll}) s->reset();
    for (Stmt& s : upserts) s.reset();
    db.reset();
}

}  // namespace fo

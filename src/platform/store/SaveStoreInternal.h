// What the save store's source files share: the open store's parts and its value types.
#pragma once

#include <sqlite3.h>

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

#include "platform/store/SaveStore.h"

namespace fo {
// The store's own types and helpers, for its source files only.
namespace savestore {

namespace fs = std::filesystem;

constexpr const char* kMemory = ":memory:";
// Rows per upsert statement, largest first: a big flush costs a few statements, not one a key.
constexpr size_t kBatchSizes[] = {32, 4, 1};

// Alternative index == SaveStore::Type.
using Value = std::variant<int32_t, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

struct StmtFree {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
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

inline bool isCorruptCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Steps a statement that returns no rows the caller needs, then resets it for reuse.
inline int stepOnce(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

inline Value toValue(int32_t x) {
    return Value(std::in_place_index<0>, x);
}
inline Value toValue(float x) {
    return Value(std::in_place_index<1>, x);
}
inline Value toValue(std::string_view x) {
    return Value(std::in_place_index<2>, x);
}

// Creates the folders on the way to path (saying so when told); says why the path can never
// hold a store, if so.
inline std::optional<std::string> unusablePath(const std::string& path,
                                               const std::function<void(std::string)>& tell) {
    if (path.empty()) return "no path was given";
    std::error_code ec;
    const fs::path p(path);
    const fs::path folder = p.parent_path();
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create its folder " + folder.string() + ": " + ec.message();
        if (tell) tell("created the folder " + folder.string() + " for the save store " + path);
    }
    const fs::file_status st = fs::status(p, ec);
    if (fs::is_directory(st)) return "it is a directory";
    if (fs::exists(st) && !fs::is_regular_file(st)) return "it is not a regular file";
    return std::nullopt;
}

}  // namespace savestore

using namespace savestore;

struct SaveStore::Impl {
    Db db;
    Stmt begin, commit, rollback, remove, removeAll;
    std::array<Stmt, std::size(kBatchSizes)> upserts;
    ValueMap values;
    // The entries of the last keys read, by where the key's text lies: the game reads the same
    // few keys every frame, and a look here costs a comparison instead of hashing the key. Entries
    // of the map keep their place until erased, so only erasing clears these.
    mutable std::array<const ValueMap::value_type*, 8> recent{};
    KeySet dirtyKeys;
    bool wipe = false;  // a deleteAll() waits for the next flush
    std::optional<double> pendingSince, lastTick;
    int failedFlushes = 0;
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

}  // namespace fo

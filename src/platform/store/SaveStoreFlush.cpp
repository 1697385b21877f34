/*
 * Writes the pending changes to SQLite in one transaction and decides what follows a failure. Once
 * flushDue finds the delay over, flush checks that the file is still in place and sends the batch.
 * It ends in flushed, which clears the pending state, or in flushFailed, which keeps it for
 * another try. The step method leaves the last result code and error text behind, and flush uses
 * them to tell a corrupt file from other trouble.
 */
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/store/SaveStore.h"
#include "platform/store/SaveStoreInternal.h"

namespace fo {
namespace {

constexpr double kFlushDelay = 2.0;

void bindValue(sqlite3_stmt* s, int col, const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int(s, col, *i);
    if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(s, col, *f);
    // SQLITE_STATIC means SQLite does not copy the text, so the map entry must stay unchanged
    // until the statement has been stepped.
    if (auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_text(s, col, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
}

}  // namespace

// ---- writing -----------------------------------------------------------------------------

void SaveStore::Impl::flush(const std::string& path) {
    if (!isDirty()) return;
    if (ensureWritable(path) && writeBatch()) return flushed(path);
    // Autocommit is off while a transaction is open. Left open, it would make the next begin fail.
    if (db && !sqlite3_get_autocommit(db.get())) stepOnce(rollback.get());
    // An empty result from recover means success. The fresh file then gets everything in memory,
    // in one more attempt only.
    if (isCorruptCode(lastRc) && path != kMemory && !recover(path, lastError).has_value()) {
        markAllDirty();
        if (writeBatch()) return flushed(path);
    }
    flushFailed(path);
}

bool SaveStore::Impl::flushDue(double now) {
    lastTick = now;
    if (!isDirty()) return false;
    // A clock that went backwards restarts the wait. A change noted at 10.0 is due at 12.0.
    if (!pendingSince || now < *pendingSince) pendingSince = now;
    return now - *pendingSince >= kFlushDelay;
}

// Reopens the file when it was deleted or replaced while open, so the saves are not written
// into a file nobody will read again.
bool SaveStore::Impl::ensureWritable(const std::string& path) {
    int moved = 0;
    if (db && path != kMemory) sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (db && !moved) return true;
    if (db)
        Log::line("SaveStore: " + path +
                  " was removed or replaced while open; writing the store there again");
    std::optional<std::string> unusable = path == kMemory ? std::nullopt : unusablePath(path, nullptr);
    OpenResult err = unusable ? OpenError{false, *unusable} : open(path);
    if (err) {
        close();
        // This code does not count as corruption, so flush goes on to retry later instead of
        // calling recover.
        lastRc = SQLITE_CANTOPEN;
        lastError = err->why;
        return false;
    }
    markAllDirty();
    return true;
}

bool SaveStore::Impl::writeBatch() {
    if (!step(begin.get())) return false;
    // The wipe comes before the rows, or it would also remove keys set since deleteAll.
    if (wipe && !step(removeAll.get())) return false;
    rows.clear();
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
        // Each row takes three parameters, numbered from 1: the row at r = 2 binds 7, 8 and 9.
        const int col = static_cast<int>(3 * r);
        sqlite3_bind_text(s, col + 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, col + 2, static_cast<int>(value.index()));
        bindValue(s, col + 3, value);
    }
    return step(s);
}

bool SaveStore::Impl::step(sqlite3_stmt* s) {
    lastRc = sqlite3_step(s);
    if (lastRc == SQLITE_DONE) {
        sqlite3_reset(s);
        return true;
    }
    // Copied before the reset, since later SQLite calls may replace the message.
    lastError = sqlite3_errmsg(db.get());
    sqlite3_reset(s);
    return false;
}

void SaveStore::Impl::flushed(const std::string& path) {
    if (failedFlushes > 0)
        tell("saved to " + path + " again after " + std::to_string(failedFlushes) + " failed attempts");
    failedFlushes = 0;
    dirtyKeys.clear();
    wipe = false;
    pendingSince.reset();
}

void SaveStore::Impl::flushFailed(const std::string& path) {
    // Only the first failure in a run is told; the count is reported when saving works again.
    if (failedFlushes++ == 0)
        tell("could not save to " + path + " (" + lastError + "); keeping the changes to retry");
    // Restarts the delay, so the next try comes about two seconds later and not on the next frame.
    pendingSince = lastTick;
}

}  // namespace fo

/*
 * Times the save store's reads, writes, flushes and opening with 200 integer keys, then sets a
 * batch of 200 writes through it against the same number made one by one in SQLite. The single get
 * and set runs give the store no file; the others work in a temporary folder of their own. Values
 * change from round to round, so a flush has real changes to save.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SaveStore.h"

namespace fo {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 200;

// A temporary folder for one benchmark, removed when it ends.
struct BenchDir {
    explicit BenchDir(const std::string& name)
        : dir(fs::temp_directory_path() / ("fieldops-bench-" + std::to_string(getpid()) + "-" + name)) {
        // The process id keeps runs at the same time apart; this clears what an earlier process
        // with the same id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Each benchmark declares its folder before its store, so the store closes before the files
    // go.
    ~BenchDir() { fs::remove_all(dir); }
    std::string file() const { return (dir / "save.db").string(); }
    fs::path dir;
};

// Built on the first call and kept until the program ends, so views of these strings and SQLite's
// borrowed pointers to them stay valid.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kKeys; ++i) k.push_back("mission." + std::to_string(i) + ".bestTime");
        return k;
    }();
    return all;
}

// Gives every key a value it has not had before, so each is a real write.
void writeAll(SaveStore& s, int round) {
    // Round 3 writes 600 to 799 and round 4 starts at 800, so rounds never share a value until int
    // overflows, past ten million rounds.
    for (int i = 0; i < kKeys; ++i) s.setInt(keys()[i], round * kKeys + i);
}

void BM_StoreGet(benchmark::State& state) {
    SaveStore s;
    writeAll(s, 0);
    const std::string_view key = keys()[kKeys / 2];
    for (auto _ : state) benchmark::DoNotOptimize(s.getInt(key));
}
BENCHMARK(BM_StoreGet);

void BM_StoreSet(benchmark::State& state) {
    SaveStore s;
    writeAll(s, 0);
    const std::string_view key = keys()[kKeys / 2];
    int32_t value = 0;
    // The value goes 1, 0, 1 and so on, so each call changes what is stored.
    for (auto _ : state) s.setInt(key, value ^= 1);
}
BENCHMARK(BM_StoreSet);

void BM_StoreFlush200Keys(benchmark::State& state) {
    BenchDir dir("flush");
    SaveStore s(dir.file());
    int round = 0;
    for (auto _ : state) {
        // Filling the store is off the clock; only the flush is timed.
        state.PauseTiming();
        writeAll(s, ++round);
        state.ResumeTiming();
        s.flush();
    }
}
BENCHMARK(BM_StoreFlush200Keys)->Unit(benchmark::kMicrosecond);

void BM_StoreOpen200Keys(benchmark::State& state) {
    BenchDir dir("open");
    {
        // The block ends the store before the loop opens the same file. There is no explicit
        // flush, so the benchmark counts on closing to save the keys.
        SaveStore s(dir.file());
        writeAll(s, 1);
    }
    // The optional lets the loop open a store on the clock and close it while paused. Without the
    // reset, the next emplace would close the old store on the clock.
    std::optional<SaveStore> s;
    for (auto _ : state) {
        s.emplace(dir.file());
        benchmark::DoNotOptimize(s->size());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOpen200Keys)->Unit(benchmark::kMicrosecond);

// The same 200 writes, first through the store (one transaction), then straight to SQLite with
// one transaction each: once with the store's own journal and sync settings, which isolates what
// batching saves, and once with SQLite's defaults, as a plain write-through store would run.
void BM_StoreBatched200Writes(benchmark::State& state) {
    BenchDir dir("batched");
    SaveStore s(dir.file());
    int round = 0;
    for (auto _ : state) {
        // The sets are timed along with the flush, to compare with the bind and step of the
        // write-through loop.
        writeAll(s, ++round);
        s.flush();
    }
}
BENCHMARK(BM_StoreBatched200Writes)->Unit(benchmark::kMicrosecond);

void BM_StoreWriteThrough200Writes(benchmark::State& state, bool storeSettings) {
    BenchDir dir(storeSettings ? "writethrough-store" : "writethrough-default");
    sqlite3* db = nullptr;
    sqlite3_open(dir.file().c_str(), &db);
    if (storeSettings)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA secure_delete=OFF",
                     nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, so the loop does not pay for parsing the SQL.
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, type, value) VALUES(?1, 0, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kKeys; ++i) {
            const std::string& key = keys()[i];
            // SQLITE_STATIC makes SQLite use the key in place without copying it.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, round * kKeys + i);
            // No transaction is open, so each step commits by itself: 200 commits per iteration.
            if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            // A statement must be reset before it can take the next key and value.
            sqlite3_reset(upsert);
        }
    }
    // sqlite3_close refuses to close while a statement is unfinalized, so this comes first.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_StoreWriteThrough200Writes, storeSettings, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StoreWriteThrough200Writes, sqliteDefaults, false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fo

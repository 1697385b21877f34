/*
 * Checks a key-value store of ints, floats and texts backed by SQLite, both in memory and on disk.
 * The file tests share a fixture that gives each a folder and a database path, plus helpers that
 * plant raw bytes, run SQL on a separate connection and list files moved aside. A typical test
 * writes through one store, lets it flush, tick or go out of scope, then opens a second store on
 * the same path, so the result must come from the file. Others damage, lock or delete the file
 * around those steps and read the outcome from the log and the folder. The log is shared between
 * tests, so the fixture clears it first.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

namespace fo {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SaveStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart. A crashed run can leave its
        // folder behind, hence the removal before creating it. Only the folder is made here;
        // save.db appears once a test or a store writes it.
        dir = fs::temp_directory_path() / ("fieldops-store-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "save.db").string();
        Log::clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // store opens it. Earlier content is truncated.
    void writeBytes(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
    // Uses its own connection, so call it while no store holds a write lock. A failed ASSERT_EQ
    // leaves only this helper, not the calling test.
    void rawSql(const char* sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // A database moved aside may bring its write-ahead log along under the same prefix. Leaving
    // out names ending in -wal makes one damaged store count once.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("save.db.corrupt-") &&
                !e.path().string().ends_with("-wal"))
                found.push_back(e.path());
        return found;
    }

    fs::path dir;
    std::string file;
};

// Compares floats by bit pattern, because == treats 0.f and -0.f as equal and would miss a lost
// sign.
uint32_t bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

const std::vector<int32_t> kInts{0, -1, 42, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max()};
const std::vector<float> kFloats{0.1f,
                                 -0.f,
                                 1e-30f,
                                 123456.79f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::infinity()};
const std::vector<std::string> kTexts{"",
                                      "it's \"quoted\"",
                                      "line one\nline two\ttab",
                                      "naïve ✓ 日本語",
                                      "'); DROP TABLE kv; --",
                                      std::string(100000, 'x')};

TEST_F(SaveStoreFile, KeepsEveryTypeExactlyAcrossReopenInNewFolders) {
    constexpr int kMany = 71;  // enough for every size of multi-row write
    const std::string nested = (dir / "a" / "b" / "save.db").string();
    {
        // Neither "a" nor "b" exists yet, so the store has to create both folders before it can
        // open the file.
        SaveStore s(nested);
        for (size_t i = 0; i < kInts.size(); ++i) s.setInt("i" + std::to_string(i), kInts[i]);
        for (size_t i = 0; i < kFloats.size(); ++i) s.setFloat("f" + std::to_string(i), kFloats[i]);
        for (size_t i = 0; i < kTexts.size(); ++i) s.setText("t" + std::to_string(i), kTexts[i]);
        for (int i = 0; i < kMany; ++i) s.setInt("n" + std::to_string(i), i * 3);
        // Kept out of kFloats because it is checked with isnan below, which asks only that it is
        // still a NaN and not that its bits match.
        s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s.setInt("retyped", 5);
        // Puts "retyped" on file as an int first, so the later text has to replace a saved row
        // rather than just a pending change.
        s.flush();
        s.setText("retyped", "now text");
        s.setInt("gone", 1);
        // "gone" must reach the file before it is deleted; otherwise the destructor would have no
        // saved row to remove.
        s.flush();
        s.deleteKey("gone");
    }  // the destructor saves the last change
    SaveStore s(nested);
    EXPECT_EQ(s.path(), nested);
    // The default 7 is not among the stored values, so a missing key cannot pass for a saved one.
    for (size_t i = 0; i < kInts.size(); ++i) EXPECT_EQ(s.getInt("i" + std::to_string(i), 7), kInts[i]);
    for (size_t i = 0; i < kFloats.size(); ++i)
        EXPECT_EQ(bits(s.getFloat("f" + std::to_string(i), 7.f)), bits(kFloats[i])) << i;
    for (size_t i = 0; i < kTexts.size(); ++i) EXPECT_EQ(s.getText("t" + std::to_string(i), "?"), kTexts[i]);
    for (int i = 0; i < kMany; ++i) EXPECT_EQ(s.getInt("n" + std::to_string(i)), i * 3);
    EXPECT_TRUE(std::isnan(s.getFloat("nan")));
    EXPECT_EQ(s.getText("retyped"), "now text");
    EXPECT_EQ(s.getInt("retyped", -3), -3);
    EXPECT_FALSE(s.hasKey("gone"));
    // 5 ints + 7 floats + 6 texts + 71 numbered keys + "nan" and "retyped" = 91. A leftover "gone"
    // or a second row for "retyped" would raise it.
    EXPECT_EQ(s.size(), kInts.size() + kFloats.size() + kTexts.size() + kMany + 2);
    EXPECT_FALSE(s.dirty());
}

TEST(SaveStore, TypesAndKeysStayDistinct) {
    SaveStore s;
    s.setInt("Sound", 1);
    EXPECT_EQ(s.getInt("Sound"), 1);
    EXPECT_EQ(s.getFloat("Sound", 0.5f), 0.5f);
    EXPECT_EQ(s.getText("Sound", "def"), "def");
    EXPECT_FALSE(s.hasKey("sound"));
    EXPECT_EQ(s.getInt("sound", 9), 9);
    s.setFloat("sound", 2.5f);
    EXPECT_EQ(s.getFloat("sound"), 2.5f);
    EXPECT_EQ(s.getInt("sound", 9), 9);
    EXPECT_EQ(s.getInt("Sound"), 1);
    EXPECT_TRUE(s.hasKey("Sound"));
    EXPECT_EQ(s.size(), 2u);
}

// Reads of the same key, and of other keys whose text sits where an earlier one sat, see the
// current value through writes, retyping, deleting and deleting everything.
TEST(SaveStore, RepeatedReadsFollowEveryChange) {
    SaveStore s;
    static constexpr std::string_view kKey = "AutoShootingValue";
    EXPECT_EQ(s.getInt(kKey, 1), 1);
    // The stored 0 differs from the default 1 used in the reads, so a stored zero must not be
    // taken for a missing key.
    s.setInt(kKey, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.getInt(kKey, 1), 0);
    s.setInt(kKey, 4);
    EXPECT_EQ(s.getInt(kKey, 1), 4);
    s.setFloat(kKey, 0.5f);
    EXPECT_EQ(s.getInt(kKey, 1), 1);
    EXPECT_EQ(s.getFloat(kKey), 0.5f);
    s.deleteKey(kKey);
    EXPECT_EQ(s.getFloat(kKey, 2), 2);
    s.setInt(kKey, 7);
    EXPECT_EQ(s.getInt(kKey), 7);
    s.deleteAll();
    EXPECT_EQ(s.getInt(kKey, 3), 3);
    // One buffer holding one key after another, as numbered keys built on the fly do.
    s.setInt("level1", 10);
    s.setInt("level2", 20);
    std::string name = "level1";
    EXPECT_EQ(s.getInt(name), 10);
    // Changes the key in place: same address, same length, new text. A lookup remembered by
    // address and length alone would still answer 10.
    name[5] = '2';
    EXPECT_EQ(s.getInt(name), 20);
    name[5] = '3';
    EXPECT_EQ(s.getInt(name, -1), -1);
}

TEST(SaveStore, WritingTheCurrentValueChangesNothing) {
    SaveStore s;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    s.setInt("i", 3);
    s.setFloat("f", 0.f);
    // NaN is unequal to itself, so a plain == check would mark the store dirty when the same NaN
    // is written again below.
    s.setFloat("n", nan);
    s.setText("t", "abc");
    s.flush();
    EXPECT_FALSE(s.dirty());
    s.setInt("i", 3);
    s.setFloat("n", nan);
    s.setText("t", "abc");
    s.deleteKey("missing");
    EXPECT_FALSE(s.dirty());
    s.setFloat("f", -0.f);  // a different value even though it compares equal
    EXPECT_TRUE(s.dirty());
    s.flush();
    s.setFloat("i", 3.f);  // same number, other type
    EXPECT_TRUE(s.dirty());
    s.flush();
    EXPECT_FALSE(s.dirty());
}

TEST_F(SaveStoreFile, DeleteAllEmptiesTheFileToo) {
    {
        SaveStore s(file);
        s.setInt("a", 1);
        s.setText("b", "x");
        s.flush();
        // Both rows are already on file, so clearing memory alone is not enough. "after" is
        // written before the next flush and must survive it, which means the deletion has to take
        // effect ahead of the new row.
        s.deleteAll();
        EXPECT_EQ(s.size(), 0u);
        EXPECT_FALSE(s.hasKey("a"));
        s.setInt("after", 2);
        s.flush();
    }
    SaveStore s(file);
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(s.getInt("after"), 2);
}

TEST_F(SaveStoreFile, TickSavesTwoSecondsAfterTheFirstUnsavedWrite) {
    SaveStore s(file);
    s.tick(10.0);
    s.setInt("frame", 0);
    int frame = 1;
    // Runs 119 times, the last at about 11.967, so the final value written is 119 and frame ends
    // at 120. Rewriting the key must not restart the two seconds, or the save at 12.0 would not
    // happen.
    for (double t = 10.0; t < 11.98; t += 1.0 / 60, ++frame) {
        s.setInt("frame", frame);  // written every frame, as a timer would
        s.tick(t);
    }
    EXPECT_TRUE(s.dirty());
    // A second store sees only what is on file, which shows that nothing was saved early.
    EXPECT_FALSE(SaveStore(file).hasKey("frame"));
    s.tick(12.0);
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(SaveStore(file).getInt("frame"), frame - 1);
    s.tick(13.0);
    s.setInt("frame", -1);  // the clock of the next batch starts at this write's frame
    // The last tick before the write was 13.0, so the save is due at 15.0; 14.99 is just short of
    // it.
    s.tick(14.99);
    EXPECT_TRUE(s.dirty());
    s.tick(15.0);
    EXPECT_FALSE(s.dirty());
}

TEST_F(SaveStoreFile, UnreadableFileIsMovedAsideAndPlayStartsFresh) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* sql;
    };
    const Case cases[] = {
        {"garbage bytes", std::string("\x01\x02garbage\0\xff save", 15) + std::string(5000, '\x7f'), nullptr},
        {"another program's database", "", "CREATE TABLE scores(name TEXT, points INTEGER)"},
        {"a table of the wrong shape", "", "CREATE TABLE kv(key TEXT, value)"},
        {"a damaged store", "SQLite format 3" + std::string(1, '\0') + std::string(4000, '\x55'), nullptr},
    };
    // Files moved aside stay in the folder from case to case, so the expected count grows by one
    // each time.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        writeBytes(c.bytes);
        if (c.sql) rawSql(c.sql);
        // Taken before the store touches the file. Finding this size among the files moved aside
        // later shows that the old content was kept whole.
        const auto originalSize = fs::file_size(file);
        {
            SaveStore s(file);
            const auto aside = movedAside();
            ASSERT_EQ(aside.size(), ++seen);
            EXPECT_TRUE(Log::contains("could not be read"));
            bool named = false;
            for (const auto& p : aside) named |= Log::contains("moved it aside to " + p.string());
            EXPECT_TRUE(named) << (Log::lines().empty() ? "" : Log::lines().back());
            EXPECT_EQ(s.path(), file);
            EXPECT_EQ(s.size(), 0u);
            s.setText("fresh", c.name);
        }
        // The first store is closed by now, so this reads the replacement file; the count after it
        // shows that the replacement is not itself moved aside.
        EXPECT_EQ(SaveStore(file).getText("fresh"), c.name);
        EXPECT_EQ(movedAside().size(), seen);
        bool kept = false;
        for (const auto& p : movedAside()) kept |= fs::file_size(p) == originalSize;
        EXPECT_TRUE(kept);
        fs::remove(file);
        // A leftover log or shared-memory file would be paired with the next case's database.
        // Removing a file that isn't there is no error.
        fs::remove(file + "-wal");
        fs::remove(file + "-shm");
    }
}

TEST_F(SaveStoreFile, RowsOfUnknownTypeAreSkipped) {
    {
        SaveStore s(file);
        s.setInt("good", 1);
        s.setText("also good", "yes");
    }
    // Three ways to be skipped: type 9 is unknown, and type 0, an int, holds text in one row and
    // 5000000000 in another, beyond the int32 maximum of 2147483647. The table exists because the
    // store above has already saved and closed.
    rawSql(
        "INSERT INTO kv VALUES('from the future', 9, 1.5), ('int as text', 0, 'x'), "
        "('too big', 0, 5000000000)");
    SaveStore s(file);
    EXPECT_TRUE(Log::contains("skipped 3 entries of unknown type"));
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s.getInt("good"), 1);
    EXPECT_FALSE(s.hasKey("from the future"));
}

TEST_F(SaveStoreFile, PathThatCannotHoldAFileFallsBackToMemory) {
    // With a plain file at this path, file + "/save.db" has a parent that is not a folder and
    // cannot be made into one.
    writeBytes("a plain file");
    const std::string paths[] = {dir.string(), file + "/save.db", ""};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        Log::clear();
        SaveStore s(path);
        EXPECT_TRUE(Log::contains("cannot open the save store at " + path));
        EXPECT_EQ(s.path(), ":memory:");
        s.setInt("k", 4);
        s.flush();
        EXPECT_EQ(s.getInt("k"), 4);
        EXPECT_FALSE(s.dirty());
    }
    // The folder given as a path must stay where it is: failing to open is not treated as damage,
    // so nothing is moved aside.
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SaveStoreFile, FailedFlushKeepsTheChangesForTheNextOne) {
    SaveStore s(file);
    s.setInt("k", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once, so the store's own write fails until the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.flush();
    s.flush();
    EXPECT_TRUE(s.dirty());
    // Two failed flushes leave one log line, so a lock that lasts does not fill the log.
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(Log::contains("could not save to " + file));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s.flush();
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(SaveStore(file).getInt("k"), 1);
}

TEST_F(SaveStoreFile, FileRemovedWhileOpenIsWrittenAgain) {
    SaveStore s(file);
    s.setInt("before", 1);
    s.flush();
    // Takes away the folder as well as the file, so the flush has to recreate both. "before" was
    // already saved and is no longer pending, so writing only the unsaved changes would lose it.
    fs::remove_all(dir);
    s.setInt("after", 2);
    s.flush();
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(Log::contains("was removed or replaced while open"));
    SaveStore again(file);
    EXPECT_EQ(again.getInt("before"), 1);
    EXPECT_EQ(again.getInt("after"), 2);
}

TEST(SaveStore, CurrentIsNeverNull) {
    SaveStore::setCurrent(nullptr);
    SaveStore& fallback = SaveStore::current();
    EXPECT_EQ(&SaveStore::current(), &fallback);
    EXPECT_EQ(fallback.path(), ":memory:");
    {
        // Goes out of scope while still current. Its destructor has to withdraw it, or current()
        // would return a dangling reference; the same fallback object comes back instead.
        SaveStore mine;
        SaveStore::setCurrent(&mine);
        EXPECT_EQ(&SaveStore::current(), &mine);
    }
    EXPECT_EQ(&SaveStore::current(), &fallback);
}

TEST(SaveStore, DefaultPathFollowsXdgThenHome) {
    // Copies the value, since a later setenv may invalidate the pointer from getenv. The optional
    // keeps an unset variable distinct from one set to empty text.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    setenv("HOME", "/home/p", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(SaveStore::defaultPath(), "/data/fieldops/save.db");
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(SaveStore::defaultPath(), "/home/p/.local/share/fieldops/save.db");
    setenv("XDG_DATA_HOME", "data", 1);  // relative: not a base directory
    EXPECT_EQ(SaveStore::defaultPath(), "/home/p/.local/share/fieldops/save.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SaveStore::defaultPath(), "/home/p/.local/share/fieldops/save.db");
    // The environment belongs to the whole process, so later tests would see these values. The
    // checks above are EXPECT, not ASSERT, so a failed one still reaches this restore.
    xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace fo

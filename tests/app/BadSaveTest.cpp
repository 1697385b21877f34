// Every kind of save file the game can be handed: it says on standard error what it found and what
// it did, plays on, and keeps whatever could be read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/Shell.h"

namespace {

namespace fs = std::filesystem;

// Permission bits bind only a user without root's privilege, so root runs the game as nobody.
constexpr uid_t kNobody = 65534;

using Result = fo::test::ShellResult;
using fo::test::shell;

// Creates the file when it is absent, and closes it before returning so that the game later opens
// it alone. A failed ASSERT leaves only this helper; the calling test goes on.
void sql(const fs::path& file, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Replaces what the file held. The unnamed stream ends with the statement, so the bytes are on
// file before the game starts.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A save as the game writes it, holding 5 coins and progress on the first map.
void goodSave(const fs::path& file) {
    // WAL mode is recorded in the file itself, so later connections use it too. The second column
    // tags the value: 0 goes with a whole number, 2 with a text.
    sql(file,
        "PRAGMA journal_mode=WAL; CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID;"
        "INSERT INTO kv VALUES('TotalEarning', 0, 5), ('LeveliNDEX', 0, 3);");
}

// The write-ahead journal of another database, left beside `save` as if it were the save's own: a
// database in WAL mode whose last commits are still in its journal when the journal is copied.
void foreignWalBeside(const fs::path& save) {
    const fs::path other = save.parent_path() / "other.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    const char* text =
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE scores(name TEXT, points "
        "INTEGER);"
        "INSERT INTO scores VALUES('a', 1), ('b', 2);";
    EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    fs::copy_file(other.string() + "-wal", save.string() + "-wal");
    sqlite3_close(db);
}

class BadSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fieldops-badsave-" + std::to_string(::getpid()));
        // A killed run with the same process id may have left a folder behind; each test must
        // start from an empty one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = dir / "save.db";
    }
    void TearDown() override {
        std::error_code ec;
        // A case may have taken the write permission from the folder, and without it the entries
        // inside cannot be removed. The error code keeps a failure here from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Hands the folder to the user the game runs as, then applies the case's own permissions.
    void handOver() const {
        // Only root may give files away. For anyone else the files already belong to the user who
        // runs the game.
        if (::getuid() != 0) return;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            (void)::chown(e.path().c_str(), kNobody, kNobody);
        (void)::chown(dir.c_str(), kNobody, kNobody);
    }

    // Runs one script in a new game process. The script lies beside the test folder, not in it,
    // because that folder may be read-only by now. A relative save path is resolved against the
    // folder given in from.
    Result play(const std::string& savePath, const std::string& text, const std::string& from = "") const {
        const fs::path script =
            fs::temp_directory_path() / ("fieldops-badsave-" + std::to_string(::getpid()) + ".fos");
        writeBytes(script, text);
        fs::permissions(script, fs::perms::owner_read | fs::perms::others_read | fs::perms::group_read);
        const std::string as = ::getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        Result r = shell((from.empty() ? "" : "cd '" + from + "' && ") + as + FIELDOPS_BINARY +
                         " run --save '" + savePath + "' " + script.string());
        // The script was made read-only above, so an ordinary user could not write the next one
        // over it; it has to go first.
        fs::remove(script);
        return r;
    }

    fs::path dir, save;
};

TEST_F(BadSaveTest, EachKindIsReportedAndPlayGoesOnWithWhatCouldBeRead) {
    using Perms = fs::perms;
    struct Case {
        const char* kind;
        std::function<void(const fs::path& dir, const fs::path& save)> make;
        std::function<void(const fs::path& dir, const fs::path& save)> lock;  // after the hand-over
        std::string savePath;                                                 // empty: dir/save.db
        const char* said;
        std::string script;
    };
    const std::string keepsCoins = "expect store int TotalEarning == 5\nexpect store int LeveliNDEX == 3\n";
    const std::string startsFresh =
        "expect store missing TotalEarning\nstore set int TotalEarning 9\nstore flush\n";
    const Case cases[] = {
        {"random bytes", [](auto&, auto& s) { writeBytes(s, std::string(3000, '\x5a') + "\x01\xff"); },
         nullptr, "", "could not be read (file is not a database); moved it aside to ", startsFresh},
        {"a truncated store",
         [](auto&, auto& s) {
             goodSave(s);
             std::string rows;
             for (int i = 0; i < 400; ++i)
                 rows += "('k" + std::to_string(i) + "', 2, '" + std::string(100, 'x') + "'),";
             rows.pop_back();
             sql(s, "INSERT INTO kv VALUES " + rows + "; PRAGMA wal_checkpoint(TRUNCATE);");
             fs::resize_file(s, fs::file_size(s) / 2);
         },
         nullptr, "", "could not be read", startsFresh},
        {"an empty file", [](auto&, auto& s) { writeBytes(s, ""); }, nullptr, "",
         "was an empty file; a new store starts in it", startsFresh},
        {"a directory at the save path", [](auto&, auto& s) { fs::create_directory(s); }, nullptr, "",
         "(it is a directory); playing without saving", startsFresh},
        {"a file that cannot be read or written", [](auto&, auto& s) { goodSave(s); },
         [](auto&, auto& s) { fs::permissions(s, Perms::none); }, "", "; playing without saving",
         startsFresh},
        {"a file that can be read, not written", [](auto&, auto& s) { goodSave(s); },
         [](auto&, auto& s) { fs::permissions(s, Perms::owner_read); }, "",
         "cannot be written (it is read-only); loaded the 2 keys kept there, playing without saving",
         keepsCoins},
        {"another program's database",
         [](auto&, auto& s) { sql(s, "CREATE TABLE scores(name TEXT, points INTEGER)"); }, nullptr, "",
         "(it is a database without a save table); moved it aside to ", startsFresh},
        {"keys of the wrong type",
         [](auto&, auto& s) {
             goodSave(s);
             sql(s, "INSERT INTO kv VALUES('GunIndex', 2, 'three'), ('odd', 0, 'x')");
         },
         nullptr, "", "held a text under \"GunIndex\", where the game keeps a whole number; reset it",
         keepsCoins + "expect store missing GunIndex\nexpect store missing odd\n"},
        {"another database's journal beside the save",
         [](auto&, auto& s) {
             goodSave(s);
             foreignWalBeside(s);
         },
         nullptr, "", "-wal beside the save store is not the store's own; moved it aside to ",
         keepsCoins + "store set int TotalEarning 6\nstore flush\n"},
        {"a save in a missing folder", nullptr, nullptr, "/new/folder/save.db", "created the folder ",
         startsFresh},
        {"a read-only folder holding a save", [](auto&, auto& s) { goodSave(s); },
         [](auto& d, auto&) { fs::permissions(d, Perms::owner_read | Perms::owner_exec); }, "",
         "cannot be written", keepsCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        if (c.make) c.make(dir, save);
        handOver();
        if (c.lock) c.lock(dir, save);
        const std::string path = c.savePath.empty() ? save.string() : dir.string() + c.savePath;
        Result r = play(path, c.script);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("fieldops: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(path), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
}

// The keys of a damaged store that can still be read go on into the fresh one; the wrong-typed
// ones are gone from the file after the next save, the rest stays.
TEST_F(BadSaveTest, WhatCouldBeReadIsKeptOnDisk) {
    goodSave(save);
    sql(save, "INSERT INTO kv VALUES('GunIndex', 2, 'three'), ('odd', 0, 'x')");
    handOver();
    // The script sets no key itself, so whatever changes in the file comes from the game's own
    // repair.
    ASSERT_EQ(play(save.string(), "store flush\n").status, 0);
    Result again =
        play(save.string(),
             "expect store int TotalEarning == 5\nexpect store missing GunIndex\nexpect store missing odd\n");
    EXPECT_EQ(again.status, 0) << again.output;
    // Silence on the second start shows that the bad keys left the file and were not just skipped
    // in memory.
    EXPECT_EQ(again.output.find("fieldops: "), std::string::npos) << "nothing left to report:\n"
                                                                  << again.output;
}

// The save's own journal, left by a session cut off before its last commits were folded in, is
// replayed; another database's is set aside untouched and the save opened as it was.
TEST_F(BadSaveTest, OnlyTheSavesOwnJournalIsReplayedIntoIt) {
    goodSave(save);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(
                      db, "PRAGMA wal_autocheckpoint=0; UPDATE kv SET value = 8 WHERE key = 'TotalEarning';",
                      nullptr, nullptr, nullptr),
                  SQLITE_OK);
        fs::copy_file(save.string() + "-wal", dir / "own-wal");
        sqlite3_close(db);
        fs::copy_file(dir / "own-wal", save.string() + "-wal", fs::copy_options::overwrite_existing);
    }
    handOver();
    Result own = play(save.string(), "expect store int TotalEarning == 8\n");
    EXPECT_EQ(own.status, 0) << own.output;
    EXPECT_EQ(own.output.find("not the store's own"), std::string::npos) << own.output;

    TearDown();
    SetUp();
    goodSave(save);
    foreignWalBeside(save);
    const std::string foreign = [&] {
        std::ifstream in(save.string() + "-wal", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    handOver();
    Result r = play(save.string(), "expect store int TotalEarning == 5\n");
    EXPECT_EQ(r.status, 0) << r.output;
    std::string asideFile;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("save.db-wal.foreign-")) asideFile = e.path().string();
    ASSERT_FALSE(asideFile.empty()) << r.output;
    std::ifstream in(asideFile, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), foreign) << "set aside as it was";
}

// A save path beginning with "file:" is a file of that name, not an address.
TEST_F(BadSaveTest, FileColonIsAPlainName) {
    handOver();
    // Run from inside the test folder, since the name has no folder of its own. Read as an SQLite
    // URI, it would mean a file called save.db instead.
    Result r = play("file:save.db", "store set int TotalEarning 4\nstore flush\n", dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(dir / "file:save.db"));
    EXPECT_FALSE(fs::exists(dir / "file:"));
}

}  // namespace

/*
 * Checks PreferencesStore from both sides: what its getters answer from memory, and what a later
 * store or a separate SQLite connection finds in the file. Most tests write inside an inner block,
 * so that the store's destructor saves what is pending, and then open a second store on the same
 * path. Others drive time by hand through Tick and count commits, or put something unusable in the
 * store's place and check that it is moved aside and reported in one log line. The fixture gives
 * each test its own folder, so no state passes between tests.
 */
#include "engine/platform/PreferencesStore.h"

#include "engine/log/Log.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <optional>

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// Tests pass time to Tick themselves, so no test waits on a real clock. Sums of this value are
// rounded, so 60 of them need not make exactly one second.
constexpr double FRAME = 1.0 / 60.0;

// Reads one integer straight from the file through a separate connection, the way a new process would see it.
std::optional<long long> IntOnDisk(const fs::path& file, const char* name) {
    // Empty stands for three cases alike: the file does not open, the table cannot be queried, or
    // no row has the name. Opening read-only also means that asking never creates the file.
    sqlite3* db = nullptr;
    std::optional<long long> result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE name = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) result = sqlite3_column_int64(s, 0);
        }
        // Finalizing a null statement does nothing, so this also serves a failed prepare. It has
        // to come before the close, because SQLite refuses to close a connection that still has
        // statements.
        sqlite3_finalize(s);
    }
    // Runs after a failed open too, since SQLite usually hands out a handle even then and it must
    // be released.
    sqlite3_close(db);
    return result;
}

// Finds what the store moved aside as damaged, by name only, so a folder counts as well as a file.
// The -wal and -shm companions are left out, so one damaged store gives one result.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos)
            found.push_back(entry.path());
    return found;
}

// Goes by the text of the captured lines, not by their level: one mention of "Preferences store"
// in a line counts it once.
int ErrorLines(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.find("Preferences store") != std::string::npos) ++n;
    return n;
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and no
// store file.
class PreferencesStoreTest : public ::testing::Test {
protected:
    // Must stay above file, whose initializer uses it. Stores local to a test body are closed
    // before this member removes the folder.
    TempDir dir;
    fs::path file = dir / "prefs.db";
};

// A zero or an empty text from a getter does not tell an absent name from a stored default; HasKey
// and Find do.
TEST_F(PreferencesStoreTest, AbsentNamesReadAsZeroAndEmpty) {
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("Language"), 0);
    EXPECT_EQ(store.GetFloat("SavedCameraPositionX"), 0.0f);
    EXPECT_EQ(store.GetString("name"), "");
    EXPECT_FALSE(store.HasKey("Language"));
    EXPECT_FALSE(store.Find("Language").has_value());
}

TEST_F(PreferencesStoreTest, ValuesSurviveCloseAndReopen) {
    {
        // Nothing here calls Flush or Tick, so the values reach the file only through the
        // destructor at the end of the block.
        PreferencesStore store(file);
        store.SetInt("max", INT_MAX);
        store.SetInt("min", INT_MIN);
        // Zero here and the empty text below equal what an absent name reads as, so the checks
        // after reopening need HasKey to show they were stored.
        store.SetInt("zero", 0);
        store.SetFloat("x", 12.5f);
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("negative", -3.75e-5f);
        store.SetString("ru", "Установить");
        // Quotes and a semicolon would break or change a statement if the value were pasted into
        // its SQL.
        store.SetString("quote", "it's \"quoted\"; DROP TABLE prefs;");
        store.SetString("empty", "");
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_TRUE(store.HasKey("zero"));
    EXPECT_EQ(store.GetFloat("x"), 12.5f);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);  // floats come back bit for bit
    EXPECT_EQ(store.GetFloat("negative"), -3.75e-5f);
    EXPECT_EQ(store.GetString("ru"), "Установить");
    EXPECT_EQ(store.GetString("quote"), "it's \"quoted\"; DROP TABLE prefs;");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_EQ(store.Entries().size(), 9u);
}

// Name a goes from integer to float and b from text to integer. Each must then answer only through
// the getter of its last type, both in memory and after reopening, so the file has to keep the
// type along with the value.
TEST_F(PreferencesStoreTest, LastWriteDecidesTheTypeAndOtherTypesReadAsAbsent) {
    {
        PreferencesStore store(file);
        store.SetInt("a", 7);
        store.SetFloat("a", 2.5f);
        store.SetString("b", "text");
        store.SetInt("b", 3);
        EXPECT_EQ(store.GetInt("a"), 0);
        EXPECT_EQ(store.GetFloat("a"), 2.5f);
        EXPECT_EQ(store.GetString("b"), "");
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("a"), 0);
    EXPECT_EQ(store.GetFloat("a"), 2.5f);
    EXPECT_EQ(store.GetInt("b"), 3);
    EXPECT_EQ(store.GetString("b"), "");
}

TEST_F(PreferencesStoreTest, DeleteAllAndDeleteKeyReachTheFile) {
    {
        PreferencesStore store(file);
        store.SetInt("Key1", 2);
        store.SetInt("Sound", 1);
        store.SetFloat("SavedCameraPositionX", 4.0f);
        // Puts the three names into the file first, so that DeleteAll has rows to remove and not
        // only pending writes to forget.
        ASSERT_TRUE(store.Flush());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Key1"));
        EXPECT_EQ(store.GetInt("Sound"), 0);
        store.SetInt("AllowRateNextLaunch", 1);
        store.SetInt("Stones", 2);
        ASSERT_TRUE(store.Flush());
        // Stones is in the file since the last flush, while Pistol never gets there. Both
        // deletions are left to the destructor, so only AllowRateNextLaunch may remain.
        store.DeleteKey("Stones");
        store.SetInt("Pistol", 1);
        store.DeleteKey("Pistol");  // set and deleted between two commits
    }
    PreferencesStore store(file);
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "AllowRateNextLaunch");
    EXPECT_EQ(store.GetInt("AllowRateNextLaunch"), 1);
}

TEST_F(PreferencesStoreTest, WritesReachTheFileOnlyWhenASecondHasPassedOrOnFlush) {
    PreferencesStore store(file);
    store.SetInt("Key2", 1);
    EXPECT_EQ(store.GetInt("Key2"), 1);  // visible at once in memory
    // Two steps of 0.5 add up to exactly 1.0 in binary, so the commit is due at the second Tick
    // and not before it.
    store.Tick(0.5);
    EXPECT_EQ(IntOnDisk(file, "Key2"), std::nullopt);
    EXPECT_EQ(store.CommitCount(), 0u);
    store.Tick(0.5);
    EXPECT_EQ(IntOnDisk(file, "Key2"), 1);
    EXPECT_EQ(store.CommitCount(), 1u);

    store.SetInt("Key2", 2);
    // A sixtieth of a second after the last commit is too early for another, so the file still
    // holds 1 while memory holds 2.
    store.Tick(FRAME);
    EXPECT_EQ(IntOnDisk(file, "Key2"), 1);
    EXPECT_TRUE(store.Flush());  // a scene load does not wait for the second to pass
    EXPECT_EQ(IntOnDisk(file, "Key2"), 2);
    EXPECT_EQ(store.CommitCount(), 2u);
    EXPECT_FALSE(store.HasPendingChanges());
}

// Two values change on each of 600 frames, 1200 writes in all, and are gathered into about one
// commit per second. Nine is accepted as well as ten because the rounded sum of the steps may
// leave the tenth second just short at the last frame.
TEST_F(PreferencesStoreTest, PerFrameWritesCommitAtMostOncePerSecond) {
    PreferencesStore store(file);
    // Ten seconds of a camera moving every frame.
    for (int frame = 0; frame < 600; ++frame) {
        store.SetFloat("SavedCameraPositionX", static_cast<float>(frame) * 0.01f);
        store.SetFloat("SavedCameraPositionY", static_cast<float>(frame) * -0.01f);
        store.Tick(FRAME);
    }
    EXPECT_GE(store.CommitCount(), 9u);
    EXPECT_LE(store.CommitCount(), 10u);
    EXPECT_TRUE(store.Flush());
    // Opened while the first store is still open, so the values must come from the file and not
    // from a close.
    PreferencesStore second(file);  // what a new process would read now
    // Exact comparison works because 599 * 0.01f is the same float multiplication the loop did on
    // its last frame.
    EXPECT_EQ(second.GetFloat("SavedCameraPositionX"), 599 * 0.01f);
    EXPECT_EQ(second.GetFloat("SavedCameraPositionY"), 599 * -0.01f);
}

TEST_F(PreferencesStoreTest, RewritingTheSameValueEveryFrameCommitsNothing) {
    PreferencesStore store(file);
    store.SetFloat("SavedCameraPositionX", 3.0f);
    store.SetInt("NotFirstLaunch", 1);
    ASSERT_TRUE(store.Flush());
    const auto commits = store.CommitCount();
    // 300 frames are five seconds, long enough for several commits if an unchanged value counted
    // as a change.
    for (int frame = 0; frame < 300; ++frame) {
        store.SetFloat("SavedCameraPositionX", 3.0f);
        store.SetInt("NotFirstLaunch", 1);
        store.Tick(FRAME);
    }
    EXPECT_EQ(store.CommitCount(), commits);
    EXPECT_FALSE(store.HasPendingChanges());
    store.SetFloat("SavedCameraPositionX", -0.0f);  // a different bit pattern is a change
    EXPECT_TRUE(store.HasPendingChanges());
}

// The value of the last frame, 299, may still be waiting for its second when the block ends;
// closing the store has to write it over the older committed one.
TEST_F(PreferencesStoreTest, TheFileHoldsTheLastStateAfterManyCommits) {
    {
        PreferencesStore store(file);
        for (int frame = 0; frame < 300; ++frame) {
            store.SetInt("frame", frame);
            store.Tick(FRAME);
        }
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("frame"), 299);
}

// Ways a store file can be unusable at start; each is moved aside with one error line and a fresh store starts.
struct Damage {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits or underscores.
    const char* name;
    // Called once the store that wrote the file is closed, so nothing else holds the file while it
    // is changed.
    void (*apply)(const fs::path& file);
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it the
// struct would be shown as raw bytes.
void PrintTo(const Damage& row, std::ostream* os) { *os << row.name; }

void WriteGarbage(const fs::path& file) { WriteFile(file, "this is not a database at all, just words\n"); }

// Opening for both reading and writing keeps the rest of the file; an output stream alone would
// empty it. Only the first 100 bytes, the length of SQLite's file header, are replaced.
void SmashHeader(const fs::path& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    const std::string junk(100, 'x');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

void SmashPages(const fs::path& file) {
    // Keep the header, wreck every page behind it.
    const auto size = fs::file_size(file);
    // The file must be longer than 4096 bytes, or the unsigned subtraction below would wrap. The
    // 400 values of 40 characters, 16000 bytes in all, see to that. The length of the file stays
    // the same.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    const std::string junk(size - 4096, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// The extra 7 bytes keep the cut off a page boundary: 40960 bytes become 20487, which is no whole
// number of pages.
void Truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 7); }

void ReverseKeyOrder(const fs::path& file) {
    // The table declared with its key the other way round: every row stands out of order, which only the full
    // integrity check sees, and a write of a name already held would land beside its old row.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // SQLite allows a change to sqlite_master only with writable_schema on. The update replaces
    // just the declaration; the rows stay in the ascending order they were written in.
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='CREATE TABLE prefs(name TEXT NOT "
                           "NULL, value, PRIMARY KEY(name DESC)) WITHOUT ROWID' WHERE name='prefs'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Joins the folder and path of the base fixture with one row of the damage table, which GetParam
// returns.
class DamagedStoreTest : public PreferencesStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithOneErrorLineAndAFreshStoreStarts) {
    {
        PreferencesStore store(file);
        // Fills several pages, so that the damage meets real rows. The letter cycles with the
        // index: entry27 holds forty times b, as 27 % 26 is 1.
        for (int i = 0; i < 400; ++i) store.SetString("entry" + std::to_string(i), std::string(40, 'a' + i % 26));
    }
    GetParam().apply(file);
    // Read after the damage and before a store opens the file, so the copy moved aside can be
    // compared byte for byte.
    const std::string damaged = ReadFile(file);

    // Must exist before the store, because the line is logged while the constructor runs.
    LogCapture log;
    {
        PreferencesStore store(file);
        EXPECT_EQ(ErrorLines(log), 1) << GetParam().name;
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Entries().size(), 0u);
        store.SetInt("Language", 1);
    }
    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged);  // kept as it was, for whoever wants to look at it

    // Drops the line of the first opening, so the count below shows that the fresh store opens
    // without a new complaint.
    log.Clear();
    PreferencesStore store(file);
    EXPECT_EQ(ErrorLines(log), 0);
    EXPECT_EQ(store.GetInt("Language"), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         ::testing::Values(Damage{"garbage", WriteGarbage}, Damage{"header", SmashHeader},
                                           Damage{"pages", SmashPages}, Damage{"truncated", Truncate},
                                           Damage{"keyOrder", ReverseKeyOrder}),
                         [](const auto& info) { return std::string(info.param.name); });

// What lies in the store's place but is not this store: it is kept under a new name once, with one line, and a
// fresh store keeps the progress from then on.
struct Foreign {
    const char* name;
    // The statements must leave a valid SQLite database, so that what is met is a foreign file and
    // not a damaged one.
    const char* sql;  // run on a new database in the store's place; nullptr: a link that leads nowhere
};
void PrintTo(const Foreign& row, std::ostream* os) { *os << row.name; }

class ForeignStoreTest : public PreferencesStoreTest, public ::testing::WithParamInterface<Foreign> {};

TEST_P(ForeignStoreTest, IsKeptUnderANewNameOnceAndAFreshStoreSaves) {
    if (GetParam().sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    } else {
        // The folder unmounted is never created, so the link itself exists while its target does
        // not.
        fs::create_symlink(dir / "unmounted" / "prefs.db", file);
    }
    const std::string before = GetParam().sql ? ReadFile(file) : "";

    LogCapture log;
    {
        PreferencesStore store(file);
        EXPECT_EQ(ErrorLines(log), 1) << GetParam().name;
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines()[0].find("is not this game's store"), std::string::npos) << log.Lines()[0];
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Key1", 2);
    }
    // The listing gives the link itself and not its target, so a dangling one is found too.
    // Calling rfind from position 0 can match only at the start of the name.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("prefs.db.foreign-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    if (GetParam().sql) EXPECT_TRUE(ReadFile(kept[0]) == before) << "kept as it came";
    else EXPECT_EQ(fs::read_symlink(kept[0]), dir / "unmounted" / "prefs.db");

    log.Clear();
    PreferencesStore store(file);
    EXPECT_EQ(ErrorLines(log), 0);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("Key1"), 2);
}

// The rows come closer to the real table step by step: no prefs at all, a view with the right
// columns, a table with other columns, and the right columns with an integer key.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignStoreTest,
    ::testing::Values(Foreign{"otherTables", "CREATE TABLE users(id INTEGER PRIMARY KEY, secret TEXT)"},
                      Foreign{"view", "CREATE TABLE t(name, value); CREATE VIEW prefs AS SELECT name, value FROM t"},
                      Foreign{"otherColumns", "CREATE TABLE prefs(key TEXT, data BLOB, extra)"},
                      Foreign{"integerKey", "CREATE TABLE prefs(name INTEGER PRIMARY KEY, value)"},
                      Foreign{"danglingLink", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, AFolderInTheWayIsMovedAside) {
    // Makes a folder at the very path the store wants for its file.
    fs::create_directories(file);
    WriteFile(file / "inside.txt", "keep me");
    LogCapture log;
    {
        PreferencesStore store(file);
        EXPECT_EQ(ErrorLines(log), 1);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Sound", 1);
    }
    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0] / "inside.txt"), "keep me");
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("Sound"), 1);
}

// A file stands where the parent folder would have to be, so the store can neither create nor open
// its database.
TEST_F(PreferencesStoreTest, AnUnusablePlaceKeepsValuesInMemoryForTheRun) {
    WriteFile(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    PreferencesStore store(dir / "blocker" / "prefs.db");
    EXPECT_EQ(ErrorLines(log), 1);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Key1", 1);
    store.SetString("name", "value");
    // Both the passing of a second and the flush would commit in a store with a file. Here they
    // must neither fail nor log again, so the error count stays at one.
    store.Tick(2.0);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("Key1"), 1);
    EXPECT_EQ(store.GetString("name"), "value");
    EXPECT_EQ(ErrorLines(log), 1);
}

TEST_F(PreferencesStoreTest, AStoreInMemoryOnlySaysSoWithoutAnError) {
    LogCapture log;
    PreferencesStore store(PreferencesStore::IN_MEMORY);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Language", 1);
    store.Tick(1.5);
    EXPECT_EQ(store.GetInt("Language"), 1);
    EXPECT_TRUE(log.Lines().empty());
    // The constant must not be taken for a path, which would leave a file of that name in the
    // working folder.
    EXPECT_FALSE(std::filesystem::exists(PreferencesStore::IN_MEMORY));
}

// Neither a nor b exists beforehand, so the store has to create both levels before it can open its
// file.
TEST_F(PreferencesStoreTest, TheStoreFolderIsCreated) {
    const fs::path nested = dir / "a" / "b" / "prefs.db";
    {
        PreferencesStore store(nested);
        store.SetInt("x", 5);
    }
    PreferencesStore store(nested);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("x"), 5);
}

}  // namespace
}  // namespace engine

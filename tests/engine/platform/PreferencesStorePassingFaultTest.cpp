// The store meeting a passing condition at start (a full disk, a failing read, another holder's lock, a read-only
// folder): the saved file is never moved aside or changed, the run plays on, and the next start continues the game.
#include "engine/platform/PreferencesStore.h"

#include "engine/log/Log.h"
#include "engine/platform/FaultyVfs.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::FaultyVfs;
using testing::ReadFile;
using testing::TempDir;
namespace fs = std::filesystem;

// Counts only the store's own messages, so lines from elsewhere in the log do not disturb the
// checks.
int StoreLines(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.find("Preferences store") != std::string::npos) ++n;
    return n;
}

// A file set aside as damaged is known by ".corrupt-" in its name; only the folder itself is
// searched, not its subfolders.
bool AnythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

class PassingFaultTest : public ::testing::Test {
protected:
    // Saves the game each test starts from. There is no Flush: the store commits when it goes out
    // of scope, before any fault is set up.
    void SetUp() override {
        PreferencesStore store(file);
        store.SetInt("NotFirstLaunch", 1);
        store.SetInt("Key1", 2);
        store.SetFloat("SavedCameraPositionX", 7.0f);
    }

    // The saved game as the next start without the condition sees it.
    void ExpectTheSavedGameContinues() {
        EXPECT_FALSE(AnythingMovedAside(dir.Path()));
        LogCapture log;
        // Opens the file normally, so callers must first have ended their fault: the fault layer
        // gone, the lock holder dead or the folder writable again.
        PreferencesStore store(file);
        EXPECT_EQ(StoreLines(log), 0);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("NotFirstLaunch"), 1);
        EXPECT_EQ(store.GetInt("Key1"), 2);
        EXPECT_EQ(store.GetFloat("SavedCameraPositionX"), 7.0f);
        EXPECT_FALSE(store.HasKey("Played"));  // nothing of the run that could not save reached the file
    }

    // Must stay declared before the path, which is built from it.
    TempDir dir;
    fs::path file = dir / "prefs.db";
};

struct Fault {
    const char* name;
    void (*apply)(FaultyVfs& vfs);
};
// GoogleTest finds this by its name and prints the row's name in place of its raw bytes.
void PrintTo(const Fault& row, std::ostream* os) { *os << row.name; }

class FaultAtStartTest : public PassingFaultTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultAtStartTest, PlaysOnWithTheSavedProgressAndLeavesTheFileAsItIs) {
    // The raw bytes of the file, so that even a change that keeps the values would be noticed.
    const std::string saved = ReadFile(file);
    {
        // Declared before the store, so the store closes its files while this layer still exists.
        // The layer stops being the default when the block ends.
        FaultyVfs vfs;
        // The fault has to be in place before the store is built, because opening is the moment
        // under test.
        GetParam().apply(vfs);
        LogCapture log;
        PreferencesStore store(file);
        ASSERT_EQ(StoreLines(log), 1) << GetParam().name;
        EXPECT_TRUE(log.Contains("progress will not be saved")) << log.Lines().front();
        // Holds for the single failed read too: although later reads work, the store does not go
        // back to saving during this run.
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("NotFirstLaunch"), 1) << "\"Continue\" needs the saved progress";
        EXPECT_EQ(store.GetInt("Key1"), 2);
        EXPECT_EQ(store.GetFloat("SavedCameraPositionX"), 7.0f);

        store.SetInt("Played", 1);
        // Tries both ways to a commit, by elapsed time and by Flush. Flush answers true although
        // nothing is saved, and the commit count stays at zero.
        store.Tick(2.0);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.GetInt("Played"), 1);
        EXPECT_EQ(store.CommitCount(), 0u);
        EXPECT_EQ(StoreLines(log), 1) << "said once";
    }
    // Checked after the block, so that the store's closing work is covered as well.
    EXPECT_EQ(ReadFile(file), saved);
    ExpectTheSavedGameContinues();
}

// The row names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Faults, FaultAtStartTest,
                         ::testing::Values(Fault{"DiskFull", [](FaultyVfs& v) { v.SetDiskFull(true); }},
                                           Fault{"OneFailedRead", [](FaultyVfs& v) { v.FailReads(1); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another process holds the store's lock: it takes the file for itself and keeps it for `holdMs` milliseconds
// (forever when negative). Returns once the lock is taken.
pid_t HoldLock(const fs::path& file, int holdMs) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        sqlite3* db = nullptr;
        // The insert needs the prefs table that SetUp's store created. It stays inside the open
        // transaction and is never committed, so the Holder row must not be seen later.
        const bool locked = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                            sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                             "INSERT OR REPLACE INTO prefs VALUES('Holder', 1);",
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
        const char ready = locked ? 'y' : 'n';
        if (write(fds[1], &ready, 1) != 1 || !locked) _exit(1);
        // Sleeps until a signal ends the process; the caller has to kill it.
        if (holdMs < 0) pause();
        usleep(static_cast<useconds_t>(holdMs) * 1000);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    // With the parent's writing end closed, a child that dies early gives end of file here instead
    // of a read that waits forever.
    close(fds[1]);
    char ready = 'n';
    const bool ok = child > 0 && read(fds[0], &ready, 1) == 1 && ready == 'y';
    close(fds[0]);
    return ok ? child : -1;
}

TEST_F(PassingFaultTest, ALockHeldForAFewSecondsIsWaitedFor) {
    const pid_t holder = HoldLock(file, 3000);
    ASSERT_GT(holder, 0);
    const auto start = std::chrono::steady_clock::now();
    {
        LogCapture log;
        PreferencesStore store(file);
        // One second less than the hold, since the clock starts only after the lock has been
        // reported as taken.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the lock was not held";
        EXPECT_EQ(StoreLines(log), 0) << log.Lines().front();
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Key1"), 2);
        EXPECT_FALSE(store.HasKey("Holder"));
    }
    int status = 0;
    // Collects the finished child, so that no process still has the file open for the next check.
    waitpid(holder, &status, 0);
    ExpectTheSavedGameContinues();
}

TEST_F(PassingFaultTest, ALockHeldPastTheWaitLeavesTheFileAndPlaysFromMemory) {
    const std::string saved = ReadFile(file);
    const pid_t holder = HoldLock(file, -1);
    ASSERT_GT(holder, 0);
    const auto start = std::chrono::steady_clock::now();
    {
        LogCapture log;
        PreferencesStore store(file);
        const auto waited = std::chrono::steady_clock::now() - start;
        // The wait must be used up, with 100 ms of slack below and three seconds above for a slow
        // machine.
        EXPECT_GE(waited, std::chrono::milliseconds(PreferencesStore::OPEN_WAIT_MILLISECONDS - 100));
        EXPECT_LT(waited, std::chrono::milliseconds(PreferencesStore::OPEN_WAIT_MILLISECONDS + 3000));
        EXPECT_EQ(StoreLines(log), 1);
        EXPECT_TRUE(log.Contains("progress will not be saved"));
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("Played", 1);
        EXPECT_TRUE(store.Flush());
    }
    // The holder never ends by itself. It has to be dead and collected before the file is compared
    // and opened again, since its lock goes with the process.
    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(ReadFile(file), saved);
    ExpectTheSavedGameContinues();
}

// Runs `body` in a child process without the right to write the folder (root would write it anyway, so root's
// child gives up its rights first). The child's report: empty when every check passed.
std::string RunWithoutWriteRights(const fs::path& folder, const fs::path& file,
                                  const std::function<std::string()>& body) {
    constexpr uid_t NOBODY = 65534;
    // The child must still be able to read the save after giving up root, so the file is handed to
    // the user it turns into.
    if (geteuid() == 0 && chown(file.c_str(), NOBODY, NOBODY) != 0) return "cannot hand the file over";
    // Without write permission no file can be created, renamed or removed in the folder.
    chmod(folder.c_str(), 0555);
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string report;
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) report = "cannot give up root";
        if (report.empty()) report = body();
        if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) _exit(2);
        // Leaves without running destructors or the rest of the test program in the copied
        // process.
        _exit(0);
    }
    // The loop below ends only when every writing end is closed, this one included.
    close(fds[1]);
    std::string report;
    char buffer[256];
    // Read to the end before waiting for the child, which could otherwise block on a full pipe.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the right to write back, which the next start needs in order to save and the temporary
    // folder needs in order to be removed.
    chmod(folder.c_str(), 0700);
    // A crash in the child would otherwise leave an empty report and pass for success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child ended badly)";
    return report;
}

TEST_F(PassingFaultTest, AReadOnlyDataFolderPlaysOnWithTheSavedProgress) {
    const std::string saved = ReadFile(file);
    // The checks return text instead of using EXPECT, because a failure recorded in the child
    // would never reach the parent's test result.
    const std::string report = RunWithoutWriteRights(dir.Path(), file, [this]() -> std::string {
        LogCapture log;
        PreferencesStore store(file);
        if (StoreLines(log) != 1) return "expected one line, got " + std::to_string(StoreLines(log));
        if (!log.Contains("progress will not be saved")) return "the line does not say so: " + log.Lines().front();
        if (store.IsPersistent()) return "claims to be persistent";
        if (store.GetInt("NotFirstLaunch") != 1 || store.GetInt("Key1") != 2 ||
            store.GetFloat("SavedCameraPositionX") != 7.0f)
            return "the saved progress was not read";
        store.SetInt("Played", 1);
        store.Tick(2.0);
        store.Flush();
        if (StoreLines(log) != 1) return "said more than once";
        return "";
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(ReadFile(file), saved);
    ExpectTheSavedGameContinues();
}

}  // namespace
}  // namespace engine

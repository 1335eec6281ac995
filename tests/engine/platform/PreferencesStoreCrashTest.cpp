// The store across real process ends: a clean exit, and a writer killed with SIGKILL in the middle of its work.
#include "engine/platform/PreferencesStore.h"

#include "engine/log/Log.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <poll.h>
#include <string>

namespace engine {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::string TextFor(int i) { return "state " + std::to_string(i); }

// Writes four entries that always belong together, every simulated frame, and reports each committed frame number
// through the pipe. Never returns.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
    PreferencesStore store(file);
    std::uint64_t commits = store.CommitCount();
    for (int i = 1; i < 50'000'000; ++i) {
        store.SetInt("counter", i);
        store.SetInt("mirror", -i);
        store.SetFloat("half", static_cast<float>(i) / 2.0f);
        store.SetString("text", TextFor(i));
        store.Tick(0.01);
        if (store.CommitCount() != commits) {
            commits = store.CommitCount();
            if (write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
        }
    }
    _exit(3);  // never killed: the parent gave up waiting
}

// Reads one reported frame number; false at end of stream or after a few seconds without news.
bool ReadReport(int fd, int& value) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10'000) <= 0) return false;
    return read(fd, &value, sizeof value) == sizeof value;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "could not open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

TEST(PreferencesStoreProcessTest, ACleanExitKeepsWritesThatWereNeverTicked) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            PreferencesStore store(file);
            store.SetInt("NotFirstLaunch", 1);
            store.SetFloat("SavedCameraPositionX", 7.0f);
            store.SetString("LangCode", "ru");
        }  // the store commits when it goes away at exit
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("NotFirstLaunch"), 1);
    EXPECT_EQ(store.GetFloat("SavedCameraPositionX"), 7.0f);
    EXPECT_EQ(store.GetString("LangCode"), "ru");
}

TEST(PreferencesStoreProcessTest, ASigkilledWriterLeavesARecentConsistentState) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        RunWriter(file, fds[1]);
    }
    close(fds[1]);

    // Let the writer commit a good number of times, then kill it wherever it is.
    int lastReported = 0;
    int reports = 0;
    int value = 0;
    while (reports < 40 && ReadReport(fds[0], value)) {
        lastReported = value;
        ++reports;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with status " << status;
    while (read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;  // reports still in the pipe
    close(fds[0]);
    ASSERT_EQ(reports, 40);

    EXPECT_EQ(IntegrityCheck(file), "ok");
    LogCapture log;
    PreferencesStore store(file);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    const int counter = store.GetInt("counter");
    // Everything the writer had committed is there: at most the uncommitted last second is lost.
    EXPECT_GE(counter, lastReported);
    // The four entries come from the same frame: a commit is all or nothing.
    EXPECT_EQ(store.GetInt("mirror"), -counter);
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(counter) / 2.0f);
    EXPECT_EQ(store.GetString("text"), TextFor(counter));
    EXPECT_EQ(store.Entries().size(), 4u);
}

}  // namespace
}  // namespace engine

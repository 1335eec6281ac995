// The menu's rating prompt over several runs of the real program on one data folder, through the start scene with
// the ads module: never on the first launch, back in the next run after "Later", gone for good after "Rate"
// (which opens the store page) or "Never". Each run is a new process, so the once-a-run flag starts afresh.
#include "engine/platform/TempDir.h"
#include "support/SpawnProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the program headless on a data folder with one script of scenarios/rating; the exit code (-1: no run).
int RunProgram(const std::string& dataDir, const std::string& script) {
    const std::string path = std::string(HH_TEST_DIR) + "/scenarios/rating/" + script + ".hhs";
    std::vector<std::string> args = {HH_PROGRAM, "--headless", "--data-dir", dataDir, "--script", path};
    return testing_support::SpawnProgram(std::move(args), dataDir);
}

TEST(RatingPromptRuns, EachButtonActsOnTheRunsThatFollow) {
    struct Case {
        const char* name;
        std::vector<const char*> runs;  // scripts in order, one process each, on one data folder
    };
    const Case cases[] = {
        {"later, then rate", {"first", "later", "rate", "quiet"}},
        {"never", {"first", "never", "quiet"}},
        {"later twice", {"first", "later", "later", "never"}},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir data;
        for (size_t i = 0; i < c.runs.size(); ++i)
            ASSERT_EQ(RunProgram(data.Path().string(), c.runs[i]), 0) << c.name << ": run " << i + 1 << ", " << c.runs[i];
    }
}

}  // namespace

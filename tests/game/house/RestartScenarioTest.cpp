// The restart scenario: the real program plays the first half of the game and quits; a second process on the same
// data folder continues from the menu and finishes. Taken items must be back in the bar and solved objects solved.
#include "engine/platform/TempDir.h"
#include "support/SpawnProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program headless on a data folder with one script; the exit code (-1 when it could not run).
int RunProgram(const std::string& dataDir, const std::string& script) {
    std::vector<std::string> args = {HH_PROGRAM, "--headless", "--data-dir", dataDir, "--scene", "Menu",
                                     "--lang", "en", "--script", script};
    return testing_support::SpawnProgram(std::move(args));
}

TEST(RestartScenario, SecondProcessContinuesWithTheBarAndSolvedObjectsRestored) {
    engine::testing::TempDir data;
    const std::string dir = std::string(HH_TEST_DIR) + "/scenarios/restart/";
    ASSERT_EQ(RunProgram(data.Path().string(), dir + "restart_first.hhs"), 0) << "first half";
    ASSERT_EQ(RunProgram(data.Path().string(), dir + "restart_second.hhs"), 0) << "second half, a new process";
}

}  // namespace

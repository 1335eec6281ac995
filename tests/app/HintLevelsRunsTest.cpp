// Hint levels over two runs of the real program on one data folder: the level watched for in the first run (with
// the ads module) comes back at once in the next run, which has no ads at all, and no further level comes free.
#include "engine/platform/TempDir.h"
#include "support/SpawnProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int RunProgram(const std::string& dataDir, const std::string& script, std::vector<std::string> flags) {
    const std::string path = std::string(HH_TEST_DIR) + "/scenarios/hintruns/" + script + ".hhs";
    std::vector<std::string> args = {HH_PROGRAM, "--headless", "--lang", "en", "--data-dir", dataDir};
    args.insert(args.end(), flags.begin(), flags.end());
    args.insert(args.end(), {"--script", path});
    return testing_support::SpawnProgram(std::move(args), dataDir);
}

TEST(HintLevelsRuns, ALevelWatchedForComesBackFreeInTheNextRun) {
    engine::testing::TempDir data;
    ASSERT_EQ(RunProgram(data.Path().string(), "paid", {"--sandbox", "outside_eea"}), 0);
    EXPECT_EQ(RunProgram(data.Path().string(), "free", {"--scene", "Level1"}), 0);
}

}  // namespace

// The house's scares in the real program: each plays once at its moment, and after a restart (a new process on the
// same data folder) none plays again, even when its moment comes round again.
#include "engine/platform/TempDir.h"
#include "support/SpawnProgram.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

int RunProgram(const std::string& dataDir, const std::string& scene, const std::string& script) {
    std::vector<std::string> args = {HH_PROGRAM, "--headless", "--data-dir", dataDir, "--scene", scene,
                                     "--lang", "en", "--script", script};
    return testing_support::SpawnProgram(std::move(args));
}

struct Halves {
    const char* name;
    const char* scene;
    const char* first;
    const char* second;
};

void PrintTo(const Halves& c, std::ostream* os) { *os << c.name; }

class ScareRestartScenario : public ::testing::TestWithParam<Halves> {};

TEST_P(ScareRestartScenario, EachScareOnceAndNeverAgainAfterARestart) {
    engine::testing::TempDir data;
    const std::string dir = std::string(HH_TEST_DIR) + "/scenarios/scares/";
    ASSERT_EQ(RunProgram(data.Path().string(), GetParam().scene, dir + GetParam().first), 0) << "first run";
    ASSERT_EQ(RunProgram(data.Path().string(), GetParam().scene, dir + GetParam().second), 0) << "second run, a new process";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScareRestartScenario,
                         ::testing::Values(Halves{"House", "Level1", "scares_first.hhs", "scares_second.hhs"},
                                           Halves{"BehindTheKeypad", "Level2", "scares2_first.hhs", "scares2_second.hhs"}),
                         [](const ::testing::TestParamInfo<Halves>& info) { return std::string(info.param.name); });

}  // namespace

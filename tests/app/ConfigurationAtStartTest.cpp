// Broken set-up at start: a missing or unreadable configuration record stops the program before its first frame,
// with one line naming the resource and a non-zero exit.
#include "../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace {

// Starts the real program through a shell, gathers its exit code and its merged output, and holds
// both against what a start should give. Each broken case builds a fresh assets folder, whose
// settings name an application id, and a fresh data folder, so no case sees files of another. Both
// tests ask for a few headless frames, so a start that gets through still ends by itself.
struct ProcessRun {
    int exitCode = -1;
    std::string output;
};

ProcessRun RunWithAssets(const std::filesystem::path& assets, const std::filesystem::path& data) {
    const std::string cmd = "'" + std::string(HH_PROGRAM) + "' --headless --frames 5 --data-dir '" + data.string() +
                            "' --assets '" + assets.string() + "' 2>&1";
    ProcessRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe)) run.output += buf.data();
    const int status = pipe ? pclose(pipe) : -1;
    // pclose returns a wait status, not the exit code; a failed popen or an end other than a
    // normal exit becomes -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ConfigurationAtStart, AMissingOrUnreadableRecordStopsTheProgramWithOneLine) {
    struct Case {
        const char* name;
        std::optional<std::string> record;  // none: no record file at all
        const char* expected;
    };
    // Brackets that all close again: the JSON is well formed, and what is tested is the depth of
    // 60,000 arrays.
    const std::string deep = "{\"Unknown\": " + std::string(60'000, '[') + std::string(60'000, ']') + "}";
    const Case cases[] = {
        {"missing", std::nullopt, "the configuration resource \"AppConfig/com.example.broken\" is missing\n"},
        {"not json", "{\"AppId\": ", "the configuration resource \"AppConfig/com.example.broken\" cannot be read"},
        {"wrong type", "{\"MobileStoreConfigs\": []}",
         "the configuration resource \"AppConfig/com.example.broken\" cannot be read"},
        {"nested too deep", deep, "the configuration resource \"AppConfig/com.example.broken\" cannot be read"},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir assets, data;
        engine::testing::WriteFile(assets / "settings/app.yaml", "applicationId: \"com.example.broken\"\n");
        if (c.record) engine::testing::WriteFile(assets / "AppConfig/com.example.broken.json", *c.record);
        const ProcessRun run = RunWithAssets(assets.Path(), data.Path());
        EXPECT_EQ(run.exitCode, 3) << c.name << ": " << run.output;
        // rfind from position 0 matches at the very start, so nothing may be printed ahead of the
        // message.
        EXPECT_EQ(run.output.rfind(c.expected, 0), 0u) << c.name << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.name << ": " << run.output;
    }
}

TEST(ConfigurationAtStart, TheShippedRecordLetsTheGameStart) {
    engine::testing::TempDir data;
    const std::string cmd = "'" + std::string(HH_PROGRAM) + "' --headless --frames 3 --data-dir '" +
                            data.Path().string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

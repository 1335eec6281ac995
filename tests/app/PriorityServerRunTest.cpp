// The real program pointed at the testers' priority server: each answer shows its lines in the run's log.
#include "tools/PriorityServerProcess.h"
#include "../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Plays the menu until the priority document has been applied (the answer's real time varies; frames are fast).
std::string RunAgainst(const std::string& server, const std::filesystem::path& data) {
    const auto script = data / "until-applied.hhs";
    engine::testing::WriteFile(script, "until-log RemotePriority - REMOVED:\n");
    const std::string cmd = "'" + std::string(HH_PROGRAM) + "' --headless --scene Menu --data-dir '" + data.string() +
                            "' --config-server '" + server + "' --script '" + script.string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    if (pipe) pclose(pipe);
    return output;
}

TEST(PriorityServerRun, TheProgramShowsTheMatchingFallbackForEachAnswer) {
    struct Case {
        const char* kind;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"valid", {"RemotePriority - APPLY: (1) [admob, ]"}},
        {"404",
         {"RemotePriority - DOWNLOAD ERROR: request.result=ProtocolError",
          "RemotePriority - APPLY: (3) [admob, yandex_standalone, engineads_standalone, ]"}},
        {"null",
         {"RemotePriority - Can't parse DOWNLOADED json file 'null'",
          "RemotePriority - APPLY: (3) [admob, yandex_standalone, engineads_standalone, ]"}},
    };
    for (const Case& c : cases) {
        hh::tools::PriorityServerProcess server(c.kind);
        ASSERT_FALSE(server.Address().empty()) << c.kind;
        engine::testing::TempDir data;
        const std::string output = RunAgainst(server.Address(), data.Path());
        for (const char* line : c.lines) EXPECT_NE(output.find(line), std::string::npos) << c.kind << ":\n" << output;
    }
}

TEST(PriorityServerRun, AGoodAnswerIsSavedAndServesTheNextRunWhenTheServerFails) {
    engine::testing::TempDir data;
    {
        hh::tools::PriorityServerProcess server("valid");
        RunAgainst(server.Address(), data.Path());
    }
    EXPECT_EQ(engine::testing::ReadFile(data / "RemotePriority.json"), R"({"ads_priority": ["admob"]})");
    hh::tools::PriorityServerProcess failing("500");
    const std::string output = RunAgainst(failing.Address(), data.Path());
    EXPECT_NE(output.find("RemotePriority - APPLY: (1) [admob, ]"), std::string::npos) << output;
}

}  // namespace

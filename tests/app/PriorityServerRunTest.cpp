// The real program pointed at the testers' priority server: each answer shows its lines in the run's log.
#include "tools/PriorityServerProcess.h"
#include "../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Runs the program headless against a local server that gives a chosen kind of answer, or with no
// server flag at all, and reads the outcome from the "RemotePriority - " lines in its output.
// RunAgainst plays one run and returns everything printed; PriorityLines cuts that down to the
// lines two runs can be compared by. The data folder carries state between runs, so tests take a
// fresh one except where the saved answer is the point.
std::string PriorityLines(const std::string& output) {
    std::string lines;
    size_t at = 0;
    while ((at = output.find("RemotePriority - ", at)) != std::string::npos) {
        // Without a closing newline `end` is npos: substr then takes the rest of the output and
        // the next find ends the loop.
        const size_t end = output.find('\n', at);
        lines += output.substr(at, end - at) + "\n";
        // Searching on from the line's end keeps a line that holds the tag twice from being added
        // twice.
        at = end;
    }
    return lines;
}

// Plays the menu until the priority document has been applied (the answer's real time varies; frames are fast).
std::string RunAgainst(const std::string& server, const std::filesystem::path& data) {
    const std::string serverFlag = server.empty() ? "" : " --config-server '" + server + "'";
    const auto script = data / "until-applied.hhs";
    engine::testing::WriteFile(script, "until-log RemotePriority - REMOVED:\n");
    const std::string cmd = "'" + std::string(HH_PROGRAM) + "' --headless --data-dir '" + data.string() +
                            "'" + serverFlag + " --script '" + script.string() + "' 2>&1";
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

TEST(PriorityServerRun, WithTheShippedUnreachableHostEveryRunLogsTheSameLinesInTheSameFrames) {
    engine::testing::TempDir first, second;
    const std::string a = PriorityLines(RunAgainst("", first.Path()));
    const std::string b = PriorityLines(RunAgainst("", second.Path()));
    // The time is one frame of 1/60 s in single precision, so the failure is reported after a
    // fixed step and not after a measured time.
    EXPECT_NE(a.find("RemotePriority - downloading time=0.016666668\n"
                     "RemotePriority - DOWNLOAD ERROR: request.result=ConnectionError\n"),
              std::string::npos)
        << a;
    EXPECT_EQ(a, b);
}

TEST(PriorityServerRun, AGoodAnswerIsSavedAndServesTheNextRunWhenTheServerFails) {
    engine::testing::TempDir data;
    {
        // The inner block ends this server's life before the second run, while `data` lives on
        // with the saved file.
        hh::tools::PriorityServerProcess server("valid");
        RunAgainst(server.Address(), data.Path());
    }
    EXPECT_EQ(engine::testing::ReadFile(data / "RemotePriority.json"), R"({"ads_priority": ["admob"]})");
    hh::tools::PriorityServerProcess failing("500");
    const std::string output = RunAgainst(failing.Address(), data.Path());
    // One entry shows that the saved document was used: the built-in fallback would give "(3)", as
    // the 404 case above does on a fresh folder.
    EXPECT_NE(output.find("RemotePriority - APPLY: (1) [admob, ]"), std::string::npos) << output;
}

}  // namespace

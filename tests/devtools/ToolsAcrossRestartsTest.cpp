// The developer tools' switch in the real program across a restart: a first process switches them by the trusted
// corner or the gesture, a second one on the same data folder (the same install) starts as the first left them, or
// off on a device that is not trusted.
#include "devtools/CheatSettings.h"
#include "engine/platform/TempDir.h"
#include "support/SpawnProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* UNTRUSTED_ID = "0123456789abcdef0123456789abcdef";

// The gesture at 1280x720 (a swipe runs farther than 256 pixels), as a finger draws it over the menu.
const std::string GESTURE =
    "swipe 640 600 640 100\nswipe 640 600 640 100\nswipe 640 100 640 600\nswipe 640 100 640 600\n"
    "swipe 1000 360 300 360\nswipe 300 360 1000 360\nswipe 1000 360 300 360\nswipe 300 360 1000 360\n"
    "tap-at 640 360\nwait 2\ntap-at 640 360\nwait 2\n";

std::string Taps(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "tap CheatBtnForTrustedDevice\nwait 2\n";
    return out;
}

// One run of the program over the start scene on the data folder; the exit code (-1 when it could not run).
int RunProgram(const engine::testing::TempDir& data, const std::string& script, bool debugBuild) {
    const std::string file = (data / "s.hhs").string();
    std::ofstream(file) << "until-scene Menu\nwait 1s\n" << script << "quit\n";
    std::vector<std::string> args = {HH_PROGRAM, "--headless", "--data-dir", data.Path().string(), "--size", "1280x720",
                                     "--sandbox", "outside_eea", "--lang", "en", "--script", file};
    // Either way explicitly, so that a program compiled as a developer build (a sanitizer build) is tested the same.
    args.push_back(debugBuild ? "--debug-build" : "--release-build");
    return testing_support::SpawnProgram(std::move(args));
}

TEST(ToolsAcrossRestarts, TheSecondRunStartsAsTheDeviceAndTheBuildSay) {
    const auto& settings = Kesto_common::Cheats::CheatSettings::Get();
    ASSERT_FALSE(settings.trustedDevices.empty());
    const std::string key = settings.prefsKey;
    ASSERT_FALSE(key.empty());
    struct Case {
        const char* what;
        bool trusted;
        std::string firstRun;  // what the tester does, ending with the tools as `onAfterFirst` says
        bool onAfterFirst;
        bool debugSecond;      // the second run is a developer build
        bool onAfterRestart;
    };
    const Case cases[] = {
        {"trusted, six taps", true, Taps(5) + "expect-hidden OpenToolBar\n" + Taps(1), true, false, true},
        {"trusted, twelve taps", true, Taps(6) + "expect-visible OpenToolBar\n" + Taps(6), false, false, false},
        {"trusted, gesture", true, GESTURE, true, false, true},
        {"untrusted, gesture", false, GESTURE, true, false, false},
        {"untrusted, nothing, then a developer build", false, "", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TempDir data;
        std::ofstream(data / "device-id") << (c.trusted ? settings.trustedDevices.front() : UNTRUSTED_ID) << "\n";
        const std::string first = std::string(c.onAfterFirst ? "expect-visible" : "expect-hidden") + " OpenToolBar\n";
        ASSERT_EQ(RunProgram(data, c.firstRun + first + "expect-pref " + key + (c.onAfterFirst ? " 1\n" : " 0\n"), false), 0)
            << "first run";
        const std::string second = std::string(c.onAfterRestart ? "expect-visible" : "expect-hidden") + " OpenToolBar\n";
        EXPECT_EQ(RunProgram(data, second + "expect-pref " + key + (c.onAfterRestart ? " 1\n" : " 0\n"), c.debugSecond), 0)
            << "second run";
    }
}

}  // namespace

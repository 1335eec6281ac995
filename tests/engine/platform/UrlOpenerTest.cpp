#include "engine/platform/UrlOpener.h"

#include "engine/log/Log.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using testing::ReadFile;
using testing::ScopedEnv;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.maker.game", true},
        {"http://example.org", true},
        {"HTTPS://example.org/path#part", true},
        {"market://details?id=com.maker.game", true},
        {"itms-apps://itunes.apple.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
        {"https:example.org", false},
        {"https:///path-only", false},
        {"market:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.address), c.allowed) << c.address;
}

TEST(UrlOpenerTest, TheLauncherSeesOnlyAllowedAddresses) {
    UrlOpener opener;
    std::vector<std::string> opened;
    opener.SetLauncher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    LogCapture log;
    EXPECT_TRUE(opener.Open("market://details?id=com.maker.game"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.Open("https://example.org/rate"));
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.maker.game", "https://example.org/rate"}));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

// The real launch goes to whatever xdg-open is first on PATH; a stand-in records the arguments it was given.
TEST(UrlOpenerTest, TheAddressReachesTheViewerAsOneArgumentWithoutAShell) {
    TempDir dir;
    const fs::path out = dir / "arguments.txt";
    const fs::path viewer = dir / "bin" / "xdg-open";
    WriteFile(viewer, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + (dir / "partial").string() + "\"\nmv \"" +
                          (dir / "partial").string() + "\" \"" + out.string() + "\"\n");
    chmod(viewer.c_str(), 0755);
    ScopedEnv path("PATH", ((dir / "bin").string() + ":/usr/bin:/bin").c_str());

    // Shell syntax in an address stays text: a shell would run the command and create the marker file.
    const std::string address = "https://example.org/?q=$(touch%20" + (dir / "marker").string() + ")&a=`id`;b|c";
    UrlOpener opener;
    ASSERT_TRUE(opener.Open(address));
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(ReadFile(out), "1|" + address + "|");
    EXPECT_FALSE(fs::exists(dir / "marker"));
}

TEST(UrlOpenerTest, AMissingViewerIsAFalseAnswer) {
    TempDir dir;
    ScopedEnv path("PATH", dir.Path().c_str());
    UrlOpener opener;
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine

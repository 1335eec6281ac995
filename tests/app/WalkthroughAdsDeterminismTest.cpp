// The whole game with the ads module on, in both languages: two runs of one walkthrough give the same store and the
// same ads log (every ad shown, every close the script made, every mute), though the stand-in networks answer on
// threads of their own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct AdsRun {
    std::string adLog;  // the module's lines and the automation's closes, in order
    std::string digest;
    int closes = 0;     // ads the script closed
};

bool IsAdsLine(const std::string& l) {
    for (const char* tag : {"Admob", "Yandex", "EngineAds", "CrossPromo", "CrossPomo", "BackFill", "automation:",
                            "Ads.", "AdsService", "AudioListener", "RemotePriority", "sandbox:", "Clicked in emergency"})
        if (l.find(tag) != std::string::npos) return true;
    return false;
}

// Plays scenarios/NAME.hhs on a fresh data folder holding what scenarios/data/NAME leaves there (a stored consent).
AdsRun RunWalkthrough(const std::string& name, const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::filesystem::path seed = std::filesystem::path(HH_TEST_DIR) / "scenarios" / "data" / name;
    if (std::filesystem::is_directory(seed)) std::filesystem::copy(seed, data, std::filesystem::copy_options::recursive);
    const std::string cmd = "cd '" + data.string() + "' && '" + HH_PROGRAM + "' --headless --data-dir '" + data.string() +
                            "' --script '" + HH_TEST_DIR + "/scenarios/" + name + ".hhs' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    AdsRun run;
    std::array<char, 2048> line{};
    while (pipe && fgets(line.data(), line.size(), pipe.get())) {
        const std::string l = line.data();
        if (l.rfind("store digest:", 0) == 0) run.digest = l;
        if (IsAdsLine(l)) run.adLog += l;
        if (l.rfind("automation: closed the ", 0) == 0) ++run.closes;
    }
    return run;
}

class WalkthroughWithAds : public ::testing::TestWithParam<const char*> {};

TEST_P(WalkthroughWithAds, GivesTheSameStoreAndAdsLogInEveryRun) {
    const auto base = std::filesystem::temp_directory_path() /
                      ("hh-walkthrough-ads-" + std::to_string(::getpid()) + "-" + GetParam());
    const AdsRun first = RunWalkthrough(GetParam(), base / "a");
    const AdsRun second = RunWalkthrough(GetParam(), base / "b");
    std::filesystem::remove_all(base);
    ASSERT_FALSE(first.digest.empty()) << "the walkthrough printed no digest:\n" << first.adLog;
    EXPECT_GE(first.closes, 1) << "no ad was closed:\n" << first.adLog;
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.adLog, second.adLog);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WalkthroughWithAds, ::testing::Values("walkthrough_ads", "walkthrough_ru_ads"));

}  // namespace

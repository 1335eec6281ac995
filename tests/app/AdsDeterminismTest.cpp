// The stand-in ad networks answer on their own threads, yet one script and one seed give the same ads, the same
// log and the same store in every headless run; another seed gives another run.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct AdsRun {
    std::string adLog;  // the networks' and the consent provider's lines, in order
    std::string digest;
};

// Runs the program's command line and keeps its store digest and the lines that hold one of the tags.
AdsRun ReadRun(const std::string& cmd, std::initializer_list<const char*> tags) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    AdsRun run;
    std::array<char, 1024> line{};
    while (pipe && fgets(line.data(), line.size(), pipe.get())) {
        const std::string l = line.data();
        if (l.rfind("store digest:", 0) == 0) run.digest = l;
        for (const char* tag : tags)
            if (l.find(tag) != std::string::npos) {
                run.adLog += l;
                break;
            }
    }
    return run;
}

AdsRun RunMixed(const std::filesystem::path& data, int seed) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string dir = std::string(HH_TEST_DIR) + "/app/data/";
    const std::string cmd = "cd '" + data.string() + "' && '" + HH_PROGRAM +
                            "' --headless --scene Menu --ad-networks --seed " + std::to_string(seed) + " --data-dir '" +
                            data.string() + "' --sandbox '" + dir + "ads_mixed.yaml' --script '" + dir +
                            "ads_mixed.hhs' 2>&1";
    return ReadRun(cmd, {"Admob", "Yandex", "EngineAds", "Engine Ads", "AdmobConsentManager", "sandbox:", "ad bench"});
}

TEST(AdsDeterminism, OneScriptAndSeedGiveTheSameAdsLogAndStore) {
    const auto base = std::filesystem::temp_directory_path() / ("hh-ads-determinism-" + std::to_string(::getpid()));
    const AdsRun first = RunMixed(base / "a", 5);
    const AdsRun second = RunMixed(base / "b", 5);
    const AdsRun other = RunMixed(base / "c", 6);
    std::filesystem::remove_all(base);
    ASSERT_NE(first.adLog.find("No fill (sandbox)"), std::string::npos) << first.adLog;
    ASSERT_NE(first.adLog.find("Admob - Interstitial - OnLoaded"), std::string::npos) << first.adLog;
    ASSERT_NE(first.adLog.find("EngineAds - Reward - OnLoaded"), std::string::npos) << first.adLog;
    EXPECT_EQ(first.adLog, second.adLog);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_FALSE(first.digest.empty());
    EXPECT_NE(first.adLog, other.adLog) << "the seed decides the sandbox's draws";
}

// A web store's run: the stand-in page answers on its own thread too, and its ads, lines and store repeat.
AdsRun RunWebStore(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string script = std::string(HH_TEST_DIR) + "/scenarios/web_store_lost_close.hhs";
    const std::string cmd = "cd '" + data.string() + "' && '" + HH_PROGRAM + "' --headless --lang en --store _gd " +
                            "--sandbox lost_close --data-dir '" + data.string() + "' --script '" + script + "' 2>&1";
    return ReadRun(cmd, {"WebPage", "Portal", "AudioListener", "Clicked in emergency", "RemotePriority"});
}

TEST(AdsDeterminism, AWebStoresPageGivesTheSameRunForOneScript) {
    const auto base = std::filesystem::temp_directory_path() / ("hh-web-determinism-" + std::to_string(::getpid()));
    const AdsRun first = RunWebStore(base / "a");
    const AdsRun second = RunWebStore(base / "b");
    std::filesystem::remove_all(base);
    ASSERT_NE(first.adLog.find("WebPage - Interstitial - Opened"), std::string::npos) << first.adLog;
    ASSERT_NE(first.adLog.find("Clicked in emergency cor"), std::string::npos) << first.adLog;
    EXPECT_EQ(first.adLog, second.adLog);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_FALSE(first.digest.empty());
}

}  // namespace

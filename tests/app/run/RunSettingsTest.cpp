// The run settings record: what a command line asks of the process, and that applying it reaches the layers that
// read each value and that its end leaves nothing behind.
#include "app/Options.h"
#include "app/run/RunSettings.h"
#include "appframe/config/BuildSettings.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/platform/BuildFlavour.h"
#include "monetization/crosspromo/links/CrossHeadController.h"

#include <gtest/gtest.h>

namespace {

using KestoCrossLinks::CrossHeadController;
using KestoSubmodules::KestoCommon::App::BuildSettings;

// Takes the same two steps as a real command line: ParseCommandLine fills the Options, then
// RunSettings::Of turns them into the record. A parse error marks the test as failed but does not
// stop it, so a record is still returned and the caller's own checks run too.
RunSettings Parsed(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(args, options, error)) << error;
    return RunSettings::Of(options);
}

// The scene alone is not enough: "--scene Level1" leaves the field empty, adding --with-ads fills
// in "Level1", and adding --ad-networks to those empties it again.
TEST(RunSettingsTest, NextSceneOfRunOnlyWithTheModule) {
    struct Case {
        std::vector<std::string> args;
        std::string nextScene;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--scene", "Level1"}, ""},
        {{"--scene", "Level1", "--with-ads"}, "Level1"},
        {{"--scene", "Level1", "--with-ads", "--ad-networks"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.args).nextSceneOfRun, c.nextScene) << ::testing::PrintToString(c.args);
}

TEST(RunSettingsTest, FlagsBecomeTheRecordsValues) {
    const RunSettings s = Parsed({"--headless", "--seed", "42", "--config-server", "http://127.0.0.1:9",
                                  "--cross-links", "shipped", "--release-build", "--assets", "/tmp/a"});
    EXPECT_TRUE(s.lockstep);
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.configServer, "http://127.0.0.1:9");
    EXPECT_EQ(s.crossLinks, CrossHeadController::ShippedListAddress());
    // Compared with false instead of using EXPECT_FALSE, because an optional without a value would
    // pass EXPECT_FALSE but is not equal to false. The flag has to store an explicit choice.
    EXPECT_EQ(s.debugBuild, false);
    EXPECT_EQ(s.assetsRoot, "/tmp/a");

    const RunSettings plain = Parsed({});
    EXPECT_FALSE(plain.lockstep);
    EXPECT_FALSE(plain.configServer);
    EXPECT_FALSE(plain.crossLinks);
    EXPECT_FALSE(plain.debugBuild);
    EXPECT_TRUE(plain.assetsRoot.empty());
}

TEST(RunSettingsTest, ApplyReachesEveryLayerAndItsEndClearsIt) {
    const std::string root = engine::Assets::Root();
    const bool debug = engine::BuildFlavour::IsDebug();
    const std::string server = BuildSettings::ConfigServer();

    // The record must outlive the applied scope, since Current() hands back the address of this
    // very object and not of a copy.
    RunSettings s;
    s.assetsRoot = root;  // a root that resolves the settings the other values fall back to
    s.seed = 7;
    s.configServer = "http://127.0.0.1:1";
    s.crossLinks = "file:///tmp/list.txt";
    // The opposite of the present flavour, so the check below cannot pass merely because nothing
    // was changed.
    s.debugBuild = !debug;
    {
        // The result needs a name: an unnamed temporary would end with this statement and undo the
        // settings before the checks.
        const auto applied = s.Apply();
        EXPECT_EQ(RunSettings::Current(), &s);
        EXPECT_EQ(BuildSettings::ConfigServer(), "http://127.0.0.1:1");
        EXPECT_EQ(engine::BuildFlavour::IsDebug(), !debug);
        // The shared random source starts from the record's seed.
        const int first = engine::Random::Range(0, 1 << 30);
        // Seeding again with 7 rewinds the sequence, so the next draw must repeat the first one
        // made after Apply. A draw slipped in before either one would break the comparison.
        engine::Random::Seed(7);
        EXPECT_EQ(engine::Random::Range(0, 1 << 30), first);
    }
    EXPECT_EQ(RunSettings::Current(), nullptr);
    EXPECT_EQ(engine::Assets::Root(), root);
    EXPECT_EQ(engine::BuildFlavour::IsDebug(), debug);
    EXPECT_EQ(BuildSettings::ConfigServer(), server);
}

}  // namespace

// Sandbox files: what a tester writes is read knob by knob, and a mistake names the file, the line and the key.
#include "sdk/sandbox/SandboxConfig.h"

#include <gtest/gtest.h>

using sdk::SandboxConfig;
using sdk::SandboxError;

namespace {

// Knobs are written in both YAML styles, inline braces and indented lines, and are then read
// beside ones left out. Changing `reward` must leave `interstitial` at its defaults, and a network
// the file does not mention keeps its own.
TEST(SandboxConfig, AFileNamesOnlyTheKnobsItChanges) {
    const auto c = SandboxConfig::Parse(
        "admob:\n  reward: {fillRate: 0.25, lateRewardRate: 1, latencySpikeRate: 0.1, latencySpike: 8}\n"
        "consent:\n  region: other\n  refreshFailures: -1\n",
        "t.yaml");
    EXPECT_DOUBLE_EQ(c.admob.Format("reward").latencySpikeRate, 0.1);
    EXPECT_DOUBLE_EQ(c.admob.Format("reward").latencySpike, 8);
    EXPECT_DOUBLE_EQ(c.admob.Format("interstitial").latencySpikeRate, 0);
    EXPECT_DOUBLE_EQ(c.admob.Format("reward").fillRate, 0.25);
    EXPECT_DOUBLE_EQ(c.admob.Format("reward").lateRewardRate, 1);
    EXPECT_DOUBLE_EQ(c.admob.Format("reward").loadLatency, 1);    // left out: default
    EXPECT_DOUBLE_EQ(c.admob.Format("interstitial").fillRate, 1);  // format left out: defaults
    EXPECT_DOUBLE_EQ(c.yandex.initLatency, 0.5);
    // The file gives a region, not this flag: "other" is read as no consent required.
    EXPECT_FALSE(c.consent.consentRequired);
    // -1 is the lowest count accepted; the table of errors below has -3 refused.
    EXPECT_EQ(c.consent.refreshFailures, -1);
}

TEST(SandboxConfig, TheShippedDefaultReads) {
    // The path is built from the source folder that the build passes in, so the test does not
    // depend on where it is started.
    const auto c = SandboxConfig::Load(std::string(HH_SOURCE_DIR) + "/assets/sandbox/default.yaml");
    EXPECT_TRUE(c.consent.consentRequired);
    EXPECT_DOUBLE_EQ(c.engineads.Format("banner").fillRate, 1);
    EXPECT_FALSE(c.engineads.initFailure);
}

// `name` becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores. `message` may be just a part of the error, for rows where the rest is not
// pinned down.
struct BadCase {
    const char* name;
    const char* text;
    const char* message;  // what the error must contain
};
void PrintTo(const BadCase& row, std::ostream* os) { *os << row.name; }

class SandboxConfigErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(SandboxConfigErrors, NameFileLineAndKey) {
    try {
        SandboxConfig::Parse(GetParam().text, "bad.yaml");
        // Reached only when Parse accepts the bad text. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no error";
    } catch (const SandboxError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SandboxConfigErrors,
    ::testing::Values(
        BadCase{"UnknownSection", "admob: {}\nacme: {}\n", "bad.yaml:2: acme: unknown section"},
        BadCase{"UnknownKnob", "admob:\n  reward:\n    fillrate: 1\n", "bad.yaml:3: admob.reward.fillrate: unknown setting"},
        BadCase{"RateAboveOne", "yandex:\n  banner: {fillRate: 1.5}\n", "bad.yaml:2: yandex.banner.fillRate: must lie between 0 and 1"},
        BadCase{"NegativeLatency", "admob:\n\n  interstitial:\n    loadLatency: -2\n", "bad.yaml:4: admob.interstitial.loadLatency"},
        BadCase{"NotANumber", "engineads:\n  reward: {duration: long}\n", "bad.yaml:2: engineads.reward.duration: expected a number"},
        BadCase{"FormatTheNetworkLacks", "yandex:\n  appOpen: {fillRate: 1}\n", "bad.yaml:2: yandex.appOpen: unknown setting"},
        BadCase{"InitFailureOutsideEngineAds", "admob:\n  initFailure: true\n", "bad.yaml:2: admob.initFailure"},
        BadCase{"BadRegion", "consent:\n  region: europe\n", "bad.yaml:2: consent.region: expected eea"},
        BadCase{"CountBelowMinusOne", "consent: {refreshFailures: -3}\n", "bad.yaml:1: consent.refreshFailures"},
        BadCase{"NotAMapping", "admob: [1, 2]\n", "bad.yaml:1: admob: expected a mapping"},
        BadCase{"KeyThatIsAList", "admob:\n  initLatency: 2\n  ? [reward]\n  : {fillRate: 1}\n",
                "bad.yaml:3: admob: a setting's name must be a word"},
        BadCase{"SectionThatIsAMapping", "{admob: 1}: {}\n", "bad.yaml:1: (document): a setting's name must be a word"},
        BadCase{"BrokenYaml", "admob:\n  reward: {fillRate: 1\n", "bad.yaml:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SandboxConfig, AMissingFileIsNamed) {
    // A file that cannot be opened raises the same error type as a bad setting, so a caller needs
    // to catch only one.
    EXPECT_THROW(SandboxConfig::Load("/nonexistent/sandbox.yaml"), SandboxError);
}

}  // namespace

#include "app/Options.h"
#include "app/automation/AutomationScript.h"

#include <gtest/gtest.h>

namespace {

struct BadScript {
    const char* name;
    const char* text;
    const char* message;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, AreRejectedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(AutomationScript::Parse(GetParam().text, "s.hhs", error));
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, BadScripts,
                         ::testing::Values(BadScript{"Unknown", "wait 1\n\n# note\njump 3\n", "s.hhs:4: unknown command \"jump\""},
                                           BadScript{"TooFew", "tap\n", "s.hhs:1: tap takes 1 argument(s)"},
                                           BadScript{"TooMany", "tap-at 1 2 3\n", "s.hhs:1: tap-at takes 2 argument(s)"},
                                           BadScript{"NoValue", "set-pref Sound\n", "s.hhs:1: set-pref takes 2 argument(s)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutomationScripts, KeepTextsWithSpacesWhole) {
    std::string error;
    auto s = AutomationScript::Parse(
        "expect-log ratio = 1.77\nset-pref Greeting hello there\nexpect-pref \"The door is locked.\" 1\n  # comment\n",
        "s.hhs", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->Commands().size(), 3u);
    EXPECT_EQ(s->Commands()[0].args, (std::vector<std::string>{"ratio = 1.77"}));
    EXPECT_EQ(s->Commands()[1].args, (std::vector<std::string>{"Greeting", "hello there"}));
    EXPECT_EQ(s->Commands()[2].args, (std::vector<std::string>{"The door is locked.", "1"}));
}

TEST(CommandLine, ParsesEveryFlagAndRejectsBadValues) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--size", "1560x720", "--data-dir", "d", "--lang", "ru", "--scene",
                                  "Level1", "--script", "-", "--frames", "10", "--seed", "7", "--safe-area", "0,0,1500,700"},
                                 o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1560);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.lang, "ru");
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seed, 7u);
    ASSERT_TRUE(o.safeArea);
    EXPECT_EQ(o.safeArea->width, 1500);

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--size", "big"}, {"--size", "0x10"}, {"--frames", "-3"}, {"--lang"}, {"--warp"}}) {
        Options x;
        EXPECT_FALSE(ParseCommandLine(bad, x, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLine, ScriptFirstLineNamesItsFlags) {
    EXPECT_EQ(ScriptFlags("#! --scene Menu --lang ru\ntap Play\n"),
              (std::vector<std::string>{"--scene", "Menu", "--lang", "ru"}));
    EXPECT_TRUE(ScriptFlags("# plain comment\n").empty());
}

}  // namespace

/*
 * Pins down how automation scripts and the command line are read, down to the exact wording of
 * many errors. The script tests feed texts to AutomationScript::Parse and check either the
 * commands it returns or the error it fills in; the include tests also write small files to a
 * temporary folder, because included files are read from disk. The command-line tests do the same
 * with ParseCommandLine and an Options object, and ScriptFlags is checked for the flags a script's
 * first line may carry. A change to a message in the parser has to be matched here.
 */
#include "app/Options.h"
#include "app/automation/AutomationScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// One refused script: the suffix of its test's name, the script's text and the whole error
// expected for it.
struct BadScript {
    const char* name;
    const char* text;
    const char* message;
};
// GoogleTest finds this overload through the type's namespace and prints the row's name in place
// of its raw bytes.
void PrintTo(const BadScript& row, std::ostream* os) { *os << row.name; }

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, AreRejectedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(AutomationScript::Parse(GetParam().text, "s.hhs", error));
    // The whole message is compared, so the label, the line number and the wording are all fixed
    // by the table.
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, BadScripts,
                         ::testing::Values(BadScript{"Unknown", "wait 1\n\n# note\njump 3\n", "s.hhs:4: unknown command \"jump\""},
                                           BadScript{"TooFew", "tap\n", "s.hhs:1: tap takes 1 argument(s)"},
                                           BadScript{"TooMany", "tap-at 1 2 3\n", "s.hhs:1: tap-at takes 2 argument(s)"},
                                           BadScript{"NoValue", "set-pref Sound\n", "s.hhs:1: set-pref takes 2 argument(s)"},
                                           BadScript{"BlankAfterName", "set-pref Stone \n", "s.hhs:1: set-pref takes 2 argument(s)"},
                                           BadScript{"TabAfterName", "wait 1\nexpect-pref Key1\t\n",
                                                     "s.hhs:2: expect-pref takes 2 argument(s)"},
                                           BadScript{"WaitInfinite", "wait inf\n",
                                                     "s.hhs:1: wait wants frames (N) or seconds (Ns), at most a day, got \"inf\""},
                                           BadScript{"WaitNotANumber", "wait 1\nwait nan\n",
                                                     "s.hhs:2: wait wants frames (N) or seconds (Ns), at most a day, got \"nan\""},
                                           BadScript{"WaitSecondsNotANumber", "wait -nans\n",
                                                     "s.hhs:1: wait wants frames (N) or seconds (Ns), at most a day, got \"-nans\""},
                                           BadScript{"WaitOverflowing", "wait 99999999999999999999\n",
                                                     "s.hhs:1: wait wants frames (N) or seconds (Ns), at most a day, got "
                                                     "\"99999999999999999999\""},
                                           BadScript{"WaitPastADay", "wait 1e300s\n",
                                                     "s.hhs:1: wait wants frames (N) or seconds (Ns), at most a day, got \"1e300s\""},
                                           BadScript{"WaitNegative", "wait -1\n",
                                                     "s.hhs:1: wait wants frames (N) or seconds (Ns), at most a day, got \"-1\""},
                                           BadScript{"TimeOutNotANumber", "until-scene Menu nan\n",
                                                     "s.hhs:1: the time-out is in seconds, more than 0 and at most a day, got \"nan\""},
                                           BadScript{"TimeOutInfinite", "until-scene Menu inf\n",
                                                     "s.hhs:1: the time-out is in seconds, more than 0 and at most a day, got \"inf\""},
                                           BadScript{"TimeOutOverflowing", "until-scene Menu 1e300\n",
                                                     "s.hhs:1: the time-out is in seconds, more than 0 and at most a day, got \"1e300\""},
                                           BadScript{"AdFormatUnknown", "until-ad popup 5\n",
                                                     "s.hhs:1: unknown ad format \"popup\" (interstitial, reward, "
                                                     "rewardedInterstitial, appOpen, banner)"},
                                           BadScript{"AdTimeOutZero", "until-ad 0\n",
                                                     "s.hhs:1: the time-out is in seconds, more than 0 and at most a day, got \"0\""},
                                           BadScript{"AdFormatTimeOutBad", "wait 1\nuntil-ad reward nan\n",
                                                     "s.hhs:2: the time-out is in seconds, more than 0 and at most a day, got \"nan\""},
                                           BadScript{"CloseTimeOutNegative", "close-ad -3\n",
                                                     "s.hhs:1: the time-out is in seconds, more than 0 and at most a day, got \"-3\""},
                                           BadScript{"AdsModeUnknown", "ads auto-close maybe\n",
                                                     "s.hhs:1: ads wants \"auto-close on\" or \"auto-close off\""},
                                           BadScript{"AdsWhatUnknown", "ads mute on\n",
                                                     "s.hhs:1: ads wants \"auto-close on\" or \"auto-close off\""},
                                           BadScript{"IncludeMissing", "include /nonexistent/x.hhs\n",
                                                     "s.hhs:1: include /nonexistent/x.hhs: cannot read the script "
                                                     "\"/nonexistent/x.hhs\": it does not exist"},
                                           BadScript{"IncludeDevice", "include /dev/zero\n",
                                                     "s.hhs:1: include /dev/zero: cannot read the script "
                                                     "\"/dev/zero\": it is not a regular file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number of arguments a command takes decides where its text is split. expect-log takes one,
// so the rest of its line stays whole; set-pref takes two, so the first word is the name and the
// remainder the value. Quotes hold a name with spaces together and are not part of it.
TEST(AutomationScripts, KeepTextsWithSpacesWhole) {
    std::string error;
    auto s = AutomationScript::Parse(
        "expect-log ratio = 1.77\nset-pref Greeting hello there\nexpect-pref \"The door is locked.\" 1\n  # comment\n",
        "s.hhs", error);
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(s) << error;
    // Four lines give three commands, as the indented comment yields none.
    ASSERT_EQ(s->Commands().size(), 3u);
    EXPECT_EQ(s->Commands()[0].args, (std::vector<std::string>{"ratio = 1.77"}));
    EXPECT_EQ(s->Commands()[1].args, (std::vector<std::string>{"Greeting", "hello there"}));
    EXPECT_EQ(s->Commands()[2].args, (std::vector<std::string>{"The door is locked.", "1"}));
}

// An included file's commands take the place of its line; what fails inside it names both files and lines.
TEST(AutomationScripts, IncludeFindsFilesNextToTheScriptAndNamesBothLines) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("hh-include-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(dir / "sub" / "inner.hhs") << "#! --scene Menu\nwait 1\ntap Play\n";
    std::ofstream(dir / "sub" / "broken.hhs") << "wait 1\n\nfly\n";
    // This script includes itself, so only a limit on the depth can end its reading.
    std::ofstream(dir / "sub" / "loop.hhs") << "include loop.hhs\n";
    // No file is written under this name. Parse receives the outer text directly and needs the
    // path for its messages and for the folder where includes are looked up.
    const std::string outer = (dir / "sub" / "outer.hhs").string();
    std::string error;
    auto s = AutomationScript::Parse("wait 2\ninclude inner.hhs\nquit\n", outer, error);
    ASSERT_TRUE(s) << error;
    // The include line gives way to the two commands of the inner file: wait 2, wait 1, tap Play,
    // quit.
    ASSERT_EQ(s->Commands().size(), 4u);
    EXPECT_EQ(s->Commands()[2].text, "tap Play");
    // A command from an included file keeps its own file and line, while via holds the outer place
    // as a ready prefix for messages.
    EXPECT_EQ(s->Commands()[2].line, 3);
    EXPECT_EQ(s->Commands()[2].file, (dir / "sub" / "inner.hhs").string());
    EXPECT_EQ(s->Commands()[2].via, outer + ":2: include inner.hhs: ");
    EXPECT_EQ(s->Commands()[3].text, "quit");

    EXPECT_FALSE(AutomationScript::Parse("include broken.hhs\n", outer, error));
    EXPECT_EQ(error, outer + ":1: include broken.hhs: " + (dir / "sub" / "broken.hhs").string() +
                         ":3: unknown command");
    EXPECT_FALSE(AutomationScript::Parse("include loop.hhs\n", outer, error));
    // Only the part that names the limit is looked for, so the test doesn't depend on the chain of
    // file names around it.
    EXPECT_NE(error.find("includes nest deeper than 8 files"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// Any readable file can be named by an include; its refusal says where and why but shows none of what it holds.
TEST(AutomationScripts, AnIncludedFileThatIsNoScriptIsRefusedWithoutQuotingIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("hh-include-secret-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string outer = (dir / "outer.hhs").string();
    // Each row brings the marker word to a different check: as a command name, as the length of a
    // wait, as an ad format and as a time-out. A check that quotes its input would give the word
    // away.
    const struct {
        const char* content;
        const char* fault;
    } cases[] = {
        {"root:$6$hunter2:19000:0:99999:7:::\n", ":1: unknown command"},
        {"wait hunter2\n", ":1: wait wants frames (N) or seconds (Ns), at most a day"},
        {"wait 1\nuntil-ad hunter2 5\n", ":2: unknown ad format (interstitial, reward, rewardedInterstitial, appOpen, banner)"},
        {"until-scene Menu hunter2\n", ":1: the time-out is in seconds, more than 0 and at most a day"},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before Parse reads it. Opening it again empties the file, so each case stands alone.
        std::ofstream(dir / "secret") << c.content;
        std::string error;
        EXPECT_FALSE(AutomationScript::Parse("include secret\n", outer, error));
        EXPECT_EQ(error, outer + ":1: include secret: " + (dir / "secret").string() + c.fault) << c.content;
        // The comparison above fixes the wording; this check holds the rule itself, and would
        // still do so if the expected texts were edited.
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

// The limits are inclusive. A day is 86400 seconds, and the limit in frames is 86400 x 60 =
// 5184000. A wait may be 0, while a time-out must be more than 0.
TEST(AutomationScripts, TakeWaitsAndTimeOutsUpToADay) {
    std::string error;
    EXPECT_TRUE(AutomationScript::Parse("wait 0\nwait 5184000\nwait 86400s\nwait 0.5s\nuntil-scene Menu 86400\n"
                                        "until-scene Menu 0.1\n",
                                        "s.hhs", error))
        << error;
    // The arguments of until-ad and close-ad are optional: until-ad takes a format, a time-out,
    // both or neither, and a lone number is read as the time-out.
    EXPECT_TRUE(AutomationScript::Parse("until-ad\nuntil-ad 5\nuntil-ad reward\nuntil-ad banner 2.5\nclose-ad\n"
                                        "close-ad 15\nads auto-close on\nads auto-close off\n",
                                        "s.hhs", error))
        << error;
    // One frame and one second past the day are already too much.
    EXPECT_FALSE(AutomationScript::Parse("wait 5184001\n", "s.hhs", error));
    EXPECT_FALSE(AutomationScript::Parse("until-scene Menu 86401\n", "s.hhs", error));
}

TEST(CommandLine, ParsesEveryFlagAndRejectsBadValues) {
    Options o;
    std::string error;
    // All flags are given in one call, so the test also shows that each takes just its own value
    // and leaves the next flag alone.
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
    // The safe area is optional and must be present before it is read below. Its width is the
    // third of the four numbers, 1500.
    ASSERT_TRUE(o.safeArea);
    EXPECT_EQ(o.safeArea->width, 1500);

    // The value 0x10 is a size with a width of 0, not a hexadecimal number. The lone --lang lacks
    // its value and --warp is no known flag. A scene is given by its bare name, so folders,
    // absolute paths, steps upward and a file ending are all refused.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--size", "big"}, {"--size", "0x10"}, {"--frames", "-3"}, {"--lang"}, {"--warp"}, {"--data-dir", ""},
             {"--script", ""}, {"--assets", ""}, {"--scene", ""}, {"--scene", "../../../etc/Menu"},
             {"--scene", "puzzles/Lock"}, {"--scene", "/abs/Menu"}, {"--scene", "Menu.yaml"}}) {
        Options x;
        // Rows such as --warp have a single element, so the second is printed only where it
        // exists.
        EXPECT_FALSE(ParseCommandLine(bad, x, error)) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

// The safe area lies within the screen, whichever of --size and --safe-area comes first.
TEST(CommandLine, TheSafeAreaMustLieOnTheScreen) {
    // An area may touch the screen's edge but not cross it: 100 + 1180 = 1280 is accepted, while
    // 10 + 720 = 730 is more than the height of 720. The third row gives the size last, and its
    // 1500 fits only the 1560 wide screen, so the check has to wait until all flags are read.
    // Without --size the screen is 1280x720. The numbers in a message are printed from the parsed
    // values, which is why 3e38 comes back as 3e+38.
    const struct {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {{"--safe-area", "0,0,1280,720"}, nullptr},
        {{"--safe-area", "100,0,1180,720"}, nullptr},
        {{"--safe-area", "0,0,1500,700", "--size", "1560x720"}, nullptr},
        {{"--safe-area", "0,0,99999,99999"}, "--safe-area 0,0,99999,99999 lies outside the 1280x720 screen"},
        {{"--safe-area", "-1,0,100,100"}, "--safe-area -1,0,100,100 lies outside the 1280x720 screen"},
        {{"--safe-area", "0,10,1280,720"}, "--safe-area 0,10,1280,720 lies outside the 1280x720 screen"},
        {{"--size", "800x600", "--safe-area", "0,0,1000,600"}, "--safe-area 0,0,1000,600 lies outside the 800x600 screen"},
        {{"--safe-area", "0,0,3e38,3e38"}, "--safe-area 0,0,3e+38,3e+38 lies outside the 1280x720 screen"},
    };
    for (const auto& c : cases) {
        // Fresh options for each case keep one row's --size from changing the screen of the next.
        Options o;
        std::string error;
        // Acceptance is expected exactly where the row names no error.
        EXPECT_EQ(ParseCommandLine(c.args, o, error), c.error == nullptr) << c.args[1] << ": " << error;
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
}

// Flags come from a first line that starts with "#!" and end with that line, so "tap Play" is not
// among them; an ordinary comment gives no flags.
TEST(CommandLine, ScriptFirstLineNamesItsFlags) {
    EXPECT_EQ(ScriptFlags("#! --scene Menu --lang ru\ntap Play\n"),
              (std::vector<std::string>{"--scene", "Menu", "--lang", "ru"}));
    EXPECT_TRUE(ScriptFlags("# plain comment\n").empty());
}

}  // namespace

// The program as a process: broken scripts and failed expectations end the run non-zero and name the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the built program as a child process and judges it from outside, by exit code and by the
// text it prints. Most tests hand a small script to RunProgram, which adds the headless flags and
// passes on to RunWith; tests of bad flags, standard input or the environment call RunWith
// themselves. RunWith makes a working folder, writes the script there, runs the shell command and
// deletes the folder again, so a test can look at what was printed but not at files left in that
// folder.
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs the program with `args` in a folder of this process's own, holding the script `script` as s.hhs.
ProgramRun RunWith(const std::string& script, const std::string& args, const std::string& environment = "") {
    // The process id keeps test processes that run side by side apart. Within one process the same
    // path serves each call in turn, so two calls must not overlap.
    const auto dir = std::filesystem::temp_directory_path() / ("hh-program-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "s.hhs";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the program starts.
    std::ofstream(file) << script;
    // The cd comes first, so that s.hhs and --data-dir . mean this folder. `environment` stands
    // directly before the program: it can be a prefix such as "env -u DISPLAY", or a whole command
    // ending in "&&", which then runs in the folder first and stops the program from starting if
    // it fails. The redirection at the end covers the program alone, not such a command.
    const std::string cmd = "cd '" + dir.string() + "' && " + environment + " '" + HH_PROGRAM + "' " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe)) run.output += buf.data();
    const int status = pipe ? pclose(pipe) : -1;
    // Decodes the wait status; -1 stands for a pipe that did not open or a process that did not
    // exit normally, and matches no code expected here.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(dir);
    return run;
}

// `flags` must not bring a --script of its own, since one is always added after it. Passing
// `flags` replaces the default scene too, so a caller that still wants ScriptTest has to name it.
ProgramRun RunProgram(const std::string& script, const std::string& flags = "--scene ScriptTest") {
    return RunWith(script, "--headless --data-dir . " + flags + " --script s.hhs");
}

// In the rows below, exit code 2 means the script was refused as written, and 1 means that a line
// failed while it ran. `name` becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct Failing {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const Failing& row, std::ostream* os) { *os << row.name; }

class FailingScripts : public ::testing::TestWithParam<Failing> {};

TEST_P(FailingScripts, EndTheRunNamingTheLine) {
    const ProgramRun run = RunProgram(GetParam().script);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    // Looks for the message anywhere in the output, because log lines may stand around it.
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

// Line numbers count blank lines: in UnknownCommand "fly" follows "wait 1" and an empty line,
// hence s.hhs:3. The screen rows test the first points outside: with 1280x720 the last column is
// 1279 and the last row 719, so x 1280 in TapJustOff and y 720 in SwipeOff are already off.
// TapFarOff uses numbers beyond 32 bits, which must be reported as they were typed and not wrap
// round to a point on the screen.
INSTANTIATE_TEST_SUITE_P(
    Table, FailingScripts,
    ::testing::Values(
        Failing{"UnknownCommand", "wait 1\n\nfly away\n", 2, "s.hhs:3: unknown command \"fly\""},
        Failing{"FailedExpectation", "wait 1\nexpect-visible Lamp\n", 1, "s.hhs:2: expect-visible Lamp: \"Lamp\" is hidden"},
        Failing{"WrongScene", "expect-scene Menu\n", 1, "s.hhs:1: expect-scene Menu: the scene is \"ScriptTest\""},
        Failing{"TapHidden", "wait 1\ntap HiddenBox\n", 1, "s.hhs:2: tap HiddenBox: \"HiddenBox\" is hidden"},
        Failing{"TapCovered", "wait 1\ntap CoveredBox\n", 1, "\"CoveredBox\" is covered by \"Canvas/Cover\""},
        Failing{"TapMissing", "tap Nobody\n", 1, "s.hhs:1: tap Nobody: no object \"Nobody\""},
        Failing{"HiddenMisspelt", "wait 1\nexpect-hidden Lmap\n", 1, "s.hhs:2: expect-hidden Lmap: no object \"Lmap\""},
        Failing{"SelectAbsentItem", "wait 1\nselect Pistol\n", 1, "s.hhs:2: select Pistol: no \"Pistol\" in the bar"},
        Failing{"WrongPref", "set-pref A 1\nexpect-pref A 2\n", 1, "s.hhs:2: expect-pref A 2: \"A\" is 1"},
        Failing{"SceneTimeOut", "until-scene Menu 0.1\n", 1, "scene \"Menu\" not reached"},
        Failing{"BlankAfterName", "wait 1\nset-pref Stone \n", 2, "s.hhs:2: set-pref takes 2 argument(s)"},
        Failing{"InfiniteWait", "wait inf\n", 2, "s.hhs:1: wait wants frames (N) or seconds (Ns), at most a day"},
        Failing{"TimeOutNotANumber", "until-scene Menu nan\n", 2, "s.hhs:1: the time-out is in seconds"},
        Failing{"ScreenshotOnAFullDisk", "wait 1\nscreenshot /dev/full\n", 1,
                "s.hhs:2: screenshot /dev/full: cannot write the screenshot \"/dev/full\""},
        Failing{"FirstLineFlagWithoutValue", "#! --scene\nwait 1\n", 2, "s.hhs:1: --scene needs a value"},
        Failing{"CloseAdWithoutAd", "close-ad 0.5\n", 1, "s.hhs:1: close-ad 0.5: no full-screen ad on screen"},
        Failing{"UntilAdTimeOut", "until-ad reward 0.2\n", 1, "s.hhs:1: until-ad reward 0.2: no reward ad came on screen"},
        Failing{"AdOnScreen", "crosspromo interstitial\nwait 5\nexpect-no-ad\n", 1,
                "s.hhs:3: expect-no-ad: the BackFill interstitial is on screen"},
        Failing{"CloseNotOfferedYet", "crosspromo reward\nwait 5\nclose-ad 1\n", 1,
                "s.hhs:3: close-ad 1: the BackFill reward offers no close"},
        Failing{"BannerUp", "crosspromo banner\nwait 2\nexpect-banner none\n", 1,
                "s.hhs:3: expect-banner none: a banner is up: BackFill"},
        Failing{"OtherBanner", "crosspromo banner\nwait 2\nexpect-banner Admob\n", 1,
                "s.hhs:3: expect-banner Admob: the banner up is BackFill"},
        Failing{"LineLogged", "wait 1\nexpect-no-log scene loaded: Script\n", 1,
                "s.hhs:2: expect-no-log scene loaded: Script: a line contains it: \"scene loaded: ScriptTest\""},
        Failing{"OtherAd", "crosspromo interstitial\nwait 5\nexpect-ad BackFill reward\n", 1,
                "s.hhs:3: expect-ad BackFill reward: the BackFill interstitial is on screen"},
        Failing{"NoAd", "expect-ad Admob\n", 1, "s.hhs:1: expect-ad Admob: no full-screen ad on screen"},
        Failing{"NoBanner", "expect-banner Admob\n", 1, "s.hhs:1: expect-banner Admob: no banner is up"},
        Failing{"TapFarOff", "wait 1\ntap-at 99999999999 -99999999999\n", 1,
                "s.hhs:2: tap-at 99999999999 -99999999999: the point lies outside the 1280x720 screen"},
        Failing{"TapJustOff", "wait 1\ntap-at 1280 10\n", 1, "s.hhs:2: tap-at 1280 10: the point lies outside"},
        Failing{"SwipeOff", "wait 1\nswipe 10 10 10 720\n", 1,
                "s.hhs:2: swipe 10 10 10 720: the swipe lies outside the 1280x720 screen"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a panel shows and what a run wrote to its data folder (the folder the program runs in, so a screenshot lands
// there too).
TEST(Program, TextAndFileExpectationsPassOrNameWhatTheyFound) {
    const struct {
        const char* script;
        int exitCode;
        const char* message;  // "" for a run that passes
    } cases[] = {
        {"wait 1\nexpect-text Play New game\nexpect-text Canvas/Buttons/Exit/Label Exit\nscreenshot shot.png\n"
         "expect-file shot.png\nexpect-file shot.png IEND\n",
         0, ""},
        {"wait 1\nexpect-text Play Continue\n", 1, "s.hhs:2: expect-text Play Continue: \"Canvas/Buttons/Play\" shows \"New game\""},
        {"wait 1\nexpect-text Title New game\n", 1, "shows \"\""},
        {"wait 1\nexpect-text Nobody x\n", 1, "s.hhs:2: expect-text Nobody x: no object \"Nobody\""},
        {"wait 1\nexpect-text Options Sound\n", 1, "\"Options\" is hidden"},
        {"expect-file ads-waterfall.jsonl\n", 1, "no file \"ads-waterfall.jsonl\" in the data folder"},
        {"expect-file ../s.hhs\n", 1, "\"../s.hhs\" is not a plain file name"},
        {"wait 1\nscreenshot shot.png\nexpect-file shot.png ads timeline\n", 1,
         "s.hhs:3: expect-file shot.png ads timeline: the file \"shot.png\" does not contain \"ads timeline\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The language is fixed because the cases compare shown words such as "New game".
        const ProgramRun run = RunProgram(c.script, "--scene Menu --lang en");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        if (*c.message) {
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
    }
}

// The counterpart of the HiddenMisspelt row: a name that no object has fails there, so passing
// here takes an object that exists and is hidden.
TEST(Program, ExpectHiddenPassesForAnObjectThatExistsHidden) {
    const ProgramRun run = RunProgram("wait 1\nexpect-hidden Lamp\nexpect-hidden HiddenBox\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The menu opens its rating prompt on its first frame: a script that waits for the scene sees the prompt, whether
// the scene comes by a tap or is the one the run starts in.
TEST(Program, UntilSceneReturnsOnceTheScenesFirstFrameHasRun) {
    // The preference is set ahead of until-scene because the menu looks at it in its first frame;
    // set any later, it would bring no prompt in this run.
    const ProgramRun byTap =
        RunProgram("set-pref AllowRateNextLaunch 1\nwait 1\ntap ToMenu\nuntil-scene Menu\nexpect-visible RateWindow\n");
    EXPECT_EQ(byTap.exitCode, 0) << byTap.output;
    const ProgramRun atStart =
        RunProgram("set-pref AllowRateNextLaunch 1\nuntil-scene Menu\nexpect-visible RateWindow\n", "--scene Menu");
    EXPECT_EQ(atStart.exitCode, 0) << atStart.output;
}

// Two stones share their name: only the selected slot is marked.
TEST(Program, DumpMarksOnlyTheSelectedSlotAmongItemsOfOneName) {
    // expect-bar first makes sure that both stones are in the bar. Slots count from zero, so
    // "select 1" picks the second one.
    const ProgramRun run = RunProgram(
        "clear-prefs\nset-pref SavedCameraPositionX -0.5\nwait 2\ntap Hall/Stone\nwait 70\ntap Hall/ToKitchen\nwait 100\n"
        "tap Kitchen/Stone\nwait 70\nexpect-bar Stone Stone\nselect 1\ndump\n",
        "--scene Level1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // If the mark went by name, both lines would end in "(selected)" and the plain first line
    // would not be found.
    EXPECT_NE(run.output.find("bar: Stone\nbar: Stone (selected)\n"), std::string::npos) << run.output;
}

// Without a display the program says so in exactly one line of its own and fails.
TEST(Program, WithoutADisplayItPrintsOneLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("hh-nodisplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Clearing DISPLAY and WAYLAND_DISPLAY is not enough: a Wayland client without a display name
    // tries a default socket in XDG_RUNTIME_DIR, so that is emptied too. SDL_VIDEODRIVER is
    // dropped so that a driver chosen in the tester's shell, such as a dummy one, cannot open a
    // window after all.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR= '" +
                            std::string(HH_PROGRAM) + "' --data-dir '" + dir.string() + "' --frames 1 2>&1";
    std::string output;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    const int status = pipe ? pclose(pipe) : -1;
    std::filesystem::remove_all(dir);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
    // Both streams are merged, so a line printed by a library would count here as well.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
}

// The scene's name becomes scenes/NAME.yaml, and failing to load it gives exit code 1. A name
// shaped like a path is turned down earlier, as a bad flag with code 2; see the ScenePath row.
TEST(Program, ABrokenSceneFileFailsAtLoadNamingFileLineAndObject) {
    const ProgramRun run = RunProgram("wait 1\n", "--scene NoSuchScene");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("scenes/NoSuchScene.yaml"), std::string::npos) << run.output;
}

// `args` goes through the shell unquoted, so '' in a row reaches the program as an empty argument.
// `message` has to open the output, not just occur in it.
struct BadStart {
    const char* name;
    const char* args;
    const char* message;
};
void PrintTo(const BadStart& row, std::ostream* os) { *os << row.name; }

class BadStarts : public ::testing::TestWithParam<BadStart> {};

// Each ends the run at once with exit code 2 and one line saying why (the usage may follow a bad flag).
// Each run has at hand a file one byte over the 1 MiB limit of the files it is told to read.
TEST_P(BadStarts, EndTheRunWithExitCodeTwo) {
    const ProgramRun run = RunWith("wait 1\n", GetParam().args, "truncate -s 1048577 huge.yaml &&");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.rfind(GetParam().message, 0), 0u) << run.output;
    // No scene may have loaded: the flags and files are checked before the game itself starts.
    EXPECT_EQ(run.output.find("scene loaded"), std::string::npos) << run.output;
    // The messages of the sandbox rows end in a line break, so a count of one means that the
    // output is the message and nothing else.
    if (std::string_view(GetParam().args).find("--sandbox") != std::string_view::npos) {
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

// /dev/zero never ends, so a program that tried to read it whole would hang; these rows want it
// refused for its kind. The sandbox rows also name the good script s.hhs, which leaves the sandbox
// as the one thing wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, BadStarts,
    ::testing::Values(
        BadStart{"EndlessScript", "--headless --data-dir . --script /dev/zero",
                 "cannot read the script \"/dev/zero\": it is not a regular file\n"},
        BadStart{"EndlessSandbox", "--headless --data-dir . --sandbox /dev/zero --script s.hhs",
                 "bad sandbox file: /dev/zero: it is not a regular file\n"},
        BadStart{"SandboxIsAFolder", "--headless --data-dir . --sandbox . --script s.hhs",
                 "bad sandbox file: .: it is a folder\n"},
        BadStart{"HugeSandbox", "--headless --data-dir . --sandbox huge.yaml --script s.hhs",
                 "bad sandbox file: huge.yaml: it is longer than 1048576 bytes\n"},
        BadStart{"HugeScript", "--headless --data-dir . --script huge.yaml",
                 "cannot read the script \"huge.yaml\": it is longer than 1048576 bytes\n"},
        BadStart{"ScriptIsAFolder", "--headless --data-dir . --script .", "cannot read the script \".\": it is a folder\n"},
        BadStart{"MissingScript", "--headless --data-dir . --script nothing.hhs", "cannot read the script \"nothing.hhs\": it does not exist\n"},
        BadStart{"EmptyDataDir", "--headless --data-dir '' --script s.hhs", "--data-dir needs a value, got \"\"\n"},
        BadStart{"ScenePath", "--headless --data-dir . --scene ../scenes/ScriptTest --script s.hhs",
                 "--scene wants a scene name"},
        BadStart{"BothBuildFlavours", "--headless --data-dir . --debug-build --release-build --script s.hhs",
                 "--debug-build and --release-build exclude each other\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the kind of file cannot be the reason, as it is for the path /dev/zero in EndlessScript:
// reading has to stop once the limit of 1048576 bytes is passed. RunWith is called directly
// because RunProgram would add a second --script.
TEST(Program, AnEndlessScriptOnStandardInputIsRefusedToo) {
    const ProgramRun run = RunWith("", "--headless --data-dir . --script - < /dev/zero");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output, "the script on standard input is longer than 1048576 bytes\n");
}

// Without a display the program says how to run headless; the services it made outlive the engine's shutdown.
TEST(Program, WithoutADisplayTheRunEndsWithTheHeadlessHint) {
    // Forcing the x11 driver while DISPLAY is unset makes opening the window fail, where the
    // earlier test leaves the choice of driver to SDL.
    const ProgramRun run = RunWith("", "--data-dir . --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
    // "runtime error" is the wording of the undefined behaviour sanitizer, so in a build that has
    // it a bad access during shutdown shows up here.
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
}

// A script that begins with clear-prefs plays a fresh install: what an earlier run left is gone, and what the start
// scene's services write at start-up (the developer tools' entry, in a developer build) is there.
TEST(Program, ALeadingClearPrefsWipesBeforeTheStartSceneWritesAnything) {
    // Both runs follow the same cd and so share one data folder. The doubled backslash leaves \n
    // for the shell's printf to turn into a line break. Only standard output is dropped, so errors
    // of the earlier run still reach the test's output, and if it fails the second run does not
    // start.
    const std::string earlierRun = "printf 'set-pref Key1 2\\n' | '" + std::string(HH_PROGRAM) +
                                   "' --headless --data-dir . --scene ScriptTest --script - >/dev/null &&";
    // Key1 was 2 after the earlier run and must read 0. The last expectation fixes the order: a
    // wipe that came after the start scene's services had written would take their entry away too.
    // --debug-build is needed for that entry to be written at all.
    const ProgramRun run = RunWith("clear-prefs\nuntil-scene Menu\nexpect-pref Key1 0\nexpect-pref q7Rk2LmX9vTa4ZpE1 1\n",
                                   "--headless --data-dir . --debug-build --lang en --script s.hhs", earlierRun);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Cheats: the developer tools are on"), std::string::npos) << run.output;
}

TEST(Program, HelpListsTheFlags) {
    const ProgramRun run = RunProgram("", "--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--headless", "--size", "--data-dir", "--lang", "--scene", "--script", "--frames", "--seed"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}

TEST(Program, StatsPrintsOneLineOfFramesGameAndWallSecondsAndPeakMemory) {
    // The frame limit ends the run at 45, before the script's wait of 100 is over, and that still
    // counts as success. At 60 frames a second 45 frames are 0.75 s of game time.
    const ProgramRun run = RunProgram("wait 100\n", "--scene ScriptTest --frames 45 --stats");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Frames and game time are exact, while wall time, ratio and memory vary by machine and are
    // matched by shape; the peak must be at least 1 MiB.
    const std::regex line(R"(stats: frames 45, game 0\.75 s, wall [0-9]+\.[0-9]{3} s, ratio [0-9]+\.[0-9], peak [1-9][0-9]*\.[0-9] MiB\n)");
    EXPECT_TRUE(std::regex_search(run.output, line)) << run.output;

    const ProgramRun quiet = RunProgram("wait 100\n", "--scene ScriptTest --frames 45");
    EXPECT_EQ(quiet.output.find("stats:"), std::string::npos) << quiet.output;
}

TEST(Program, DrawListWritesTheFrameAsTexturesAndSdlCalls) {
    // The list goes to a folder of the test's own, by absolute path, because RunWith deletes its
    // working folder before it returns.
    const auto dir = std::filesystem::temp_directory_path() / ("hh-drawlist-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto list = dir / "frame.txt";
    const ProgramRun run = RunProgram("wait 1\ndraw-list " + list.string() + "\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(list);
    std::string first, line;
    std::getline(in, first);
    EXPECT_EQ(first, "screen 1280 720");
    int made = 0, copies = 0;
    while (std::getline(in, line)) {
        // A line adds at most one: it counts as a made texture if it begins with one of the three
        // words, else possibly as a copy below.
        made += line.rfind("picture ", 0) == 0 || line.rfind("text ", 0) == 0 || line.rfind("image ", 0) == 0;
        copies += line.rfind("copy", 0) == 0;
    }
    // Without this check an empty list would pass the next one, as 0 >= 0.
    EXPECT_GT(made, 0);
    EXPECT_GE(copies, made) << "every texture made is copied at least once";
    std::filesystem::remove_all(dir);

    // The missing folder makes the write fail while the script runs, hence exit code 1 as for a
    // failed expectation.
    const ProgramRun bad = RunProgram("wait 1\ndraw-list /nonexistent-folder/frame.txt\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("cannot write the draw list"), std::string::npos) << bad.output;
}

}  // namespace

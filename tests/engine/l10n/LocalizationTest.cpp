/*
 * Runs the text tables from YAML file to lookup: a language code picks a file under l10n in the
 * assets folder, and texts are then fetched by name. Most checks concern failure, where a refused
 * table leaves the current one in use, a missing name answers itself, and each fault is logged
 * once. The fixture writes its own tables into a temporary assets root, and LogCapture counts the
 * lines they cause. The last test reads the shipped tables instead and compares their names.
 */
#include "engine/l10n/Localization.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <set>

namespace engine {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Points the assets folder at a temporary one holding the tables of one test.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Assets::Root();
        Assets::SetRoot((dir / "assets").string());
        WriteFile(dir / "assets/l10n/en.yaml", "Closed: Closed\nHintText: \"Watch a video to get a hint?\"\n");
        WriteFile(dir / "assets/l10n/ru.yaml", "Closed: Закрыто\nHintText: Посмотреть видео ради подсказки?\n");
        // Valid YAML, but a list where a table needs names; the next file does not parse at all.
        WriteFile(dir / "assets/l10n/list.yaml", "- Closed\n- Open\n");
        WriteFile(dir / "assets/l10n/broken.yaml", "Closed: [unclosed\n");
        // A good table one level above l10n, so a request that reaches it can fail only because
        // the code itself is refused.
        WriteFile(dir / "assets/secret.yaml", "Closed: outside\n");
    }
    // Runs before the fixture's members are destroyed, so the root no longer points at the
    // temporary folder when that is deleted.
    void TearDown() override { Assets::SetRoot(previousRoot); }

    TempDir dir;
    std::string previousRoot;
    Localization l10n;
};

TEST_F(LocalizationTest, SwitchesByCodeAndLooksTextsUpByName) {
    ASSERT_TRUE(l10n.SetLanguage("en"));
    EXPECT_EQ(l10n.CurrentCode(), "en");
    EXPECT_EQ(l10n.Get("Closed"), "Closed");
    EXPECT_EQ(l10n.Get("HintText"), "Watch a video to get a hint?");
    ASSERT_TRUE(l10n.SetLanguage("ru"));
    EXPECT_EQ(l10n.CurrentCode(), "ru");
    EXPECT_EQ(l10n.Get("Closed"), "Закрыто");
    EXPECT_TRUE(l10n.Has("HintText"));
    // FirstPart is in neither table, which the next test relies on as well.
    EXPECT_FALSE(l10n.Has("FirstPart"));
}

TEST_F(LocalizationTest, AMissingNameAnswersItselfWithOneErrorLinePerName) {
    ASSERT_TRUE(l10n.SetLanguage("en"));
    LogCapture log;
    EXPECT_EQ(l10n.Get("FirstPart"), "FirstPart");
    EXPECT_EQ(l10n.Get("FirstPart"), "FirstPart");
    EXPECT_EQ(l10n.Get("SecondPart"), "SecondPart");
    EXPECT_EQ(l10n.Get("Closed"), "Closed");
    // Four lookups give two lines: the repeated FirstPart and the found Closed add nothing.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("FirstPart"));
    EXPECT_TRUE(log.Contains("SecondPart"));

    ASSERT_TRUE(l10n.SetLanguage("ru"));  // the other table is missing it too, and says so once
    log.Clear();
    EXPECT_EQ(l10n.Get("FirstPart"), "FirstPart");
    EXPECT_EQ(l10n.Get("FirstPart"), "FirstPart");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LocalizationTest, AnUnusableTableKeepsTheCurrentOne) {
    ASSERT_TRUE(l10n.SetLanguage("ru"));
    // The code de has no file, while ../secret and ru/../en would lead to good tables if they were
    // followed as paths.
    for (const char* code : {"de", "list", "broken", "../secret", "", "ru/../en"}) {
        // Made anew for each code, so the count of one line applies to that code alone.
        LogCapture log;
        EXPECT_FALSE(l10n.SetLanguage(code)) << code;
        EXPECT_EQ(log.Lines().size(), 1u) << code;
        EXPECT_EQ(l10n.CurrentCode(), "ru") << code;
        EXPECT_EQ(l10n.Get("Closed"), "Закрыто") << code;
    }
}

// A broken table is one line, naming its file and the first fault, however often it is asked for and however many
// texts the game then looks up without it.
struct BrokenTable {
    // Becomes the suffix of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* yaml;
    const char* fault;
};
// gtest finds this by argument lookup and prints the row's name in its messages instead of the
// struct's raw bytes.
void PrintTo(const BrokenTable& row, std::ostream* os) { *os << row.name; }

class BrokenTables : public LocalizationTest, public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(BrokenTables, SayOneLineNamingTheFileAndTheFirstFault) {
    WriteFile(dir / "assets/l10n/xx.yaml", GetParam().yaml);
    LogCapture log;
    EXPECT_FALSE(l10n.SetLanguage("xx"));
    EXPECT_FALSE(l10n.SetLanguage("xx"));
    // No language has been loaded, so each name comes back as itself and logs nothing. That
    // differs from a name missing in a loaded table, which gets a line of its own.
    for (const char* name : {"Play", "Options", "Exit", "Play", "Closed"}) EXPECT_EQ(l10n.Get(name), name);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().back();
    const std::string& line = log.Lines().front();
    EXPECT_NE(line.find((dir / "assets/l10n/xx.yaml").string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().fault), std::string::npos) << line;

    ASSERT_TRUE(l10n.SetLanguage("ru"));  // a good table still serves
    EXPECT_EQ(l10n.Get("Closed"), "Закрыто");
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTables,
    ::testing::Values(BrokenTable{"Unclosed", "Closed: Closed\nOpen: [unclosed\nExit: Exit\n", "line 3, column 5: end of sequence flow not found"},
                      BrokenTable{"TextThatIsAList", "Closed: Closed\nOpen: [a, b]\n", "line 2, column 7: \"Open\" is not a text"},
                      BrokenTable{"NotAMapping", "- Closed\n", "not a mapping"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped tables are filled by different hands; each name must exist in every language.
TEST(ShippedLocalizationTest, EveryTableHoldsTheSameNames) {
    // One set of names per language, in the order of codes.
    std::set<std::string> names[2];
    const char* codes[2] = {"en", "ru"};
    for (int i = 0; i < 2; ++i) {
        // Read with yaml-cpp directly, because the test needs the full list of names and not
        // single lookups.
        const YAML::Node table = YAML::LoadFile(Assets::PathOf(std::string("l10n/") + codes[i] + ".yaml"));
        ASSERT_TRUE(table.IsMap()) << codes[i];
        for (const auto& entry : table) {
            EXPECT_TRUE(entry.second.IsScalar()) << codes[i] << ": " << entry.first.as<std::string>();
            names[i].insert(entry.first.as<std::string>());
        }
    }
    // Two empty tables would also be equal, so one has to be shown to hold something.
    EXPECT_FALSE(names[0].empty());
    EXPECT_EQ(names[0], names[1]);
    Localization l10n;
    EXPECT_TRUE(l10n.SetLanguage("en"));
    EXPECT_TRUE(l10n.SetLanguage("ru"));
}

}  // namespace
}  // namespace engine

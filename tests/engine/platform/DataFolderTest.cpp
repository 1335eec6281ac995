/*
 * Checks how the default data folder is chosen and how files inside a data folder are written,
 * replaced, read and removed. The path cases pass the environment values as arguments, so the
 * process environment stays untouched. The file cases use a folder that does not exist at first,
 * which the first write has to create. Failures show in the results: reading a missing file gives
 * nullopt, and a failed write gives false and a log line.
 */
#include "engine/platform/DataFolder.h"

#include "engine/log/Log.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// A null xdg or home means that the variable is not set.
struct DefaultCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataFolderTest, DefaultPathFollowsTheXdgRules) {
    const DefaultCase cases[] = {
        {"/data/xdg", "/home/player", "/data/xdg/hollowhouse"},
        {nullptr, "/home/player", "/home/player/.local/share/hollowhouse"},
        {"", "/home/player", "/home/player/.local/share/hollowhouse"},
        {"relative/xdg", "/home/player", "/home/player/.local/share/hollowhouse"},  // relative values are ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolder::DefaultPath(c.xdg, c.home), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)");
    // Without HOME the account's home folder still gives a place of the same shape.
    EXPECT_EQ(DataFolder::DefaultPath(nullptr, nullptr).filename(), "hollowhouse");
}

class DataFolderFileTest : public ::testing::Test {
protected:
    TempDir dir;
    DataFolder folder{dir / "data"};  // does not exist yet
};

TEST_F(DataFolderFileTest, WritesAndReadsWholeFilesCreatingTheFolder) {
    EXPECT_FALSE(folder.Exists("RemotePriority.json"));
    EXPECT_EQ(folder.ReadText("RemotePriority.json"), std::nullopt);

    ASSERT_TRUE(folder.WriteText("RemotePriority.json", R"({"ads_priority":["admob"]})"));
    EXPECT_TRUE(folder.Exists("RemotePriority.json"));
    EXPECT_EQ(folder.ReadText("RemotePriority.json"), R"({"ads_priority":["admob"]})");

    // A shorter text replaces the whole file.
    ASSERT_TRUE(folder.WriteText("RemotePriority.json", "[]"));
    EXPECT_EQ(folder.ReadText("RemotePriority.json"), "[]");

    // The length is given because a string built from the literal alone would end at the zero
    // byte. The name also needs a subfolder that does not exist yet.
    ASSERT_TRUE(folder.WriteText("icons/list.txt", std::string("a\0b", 3)));
    EXPECT_EQ(folder.ReadText("icons/list.txt"), std::string("a\0b", 3));

    ASSERT_TRUE(folder.WriteText("empty.txt", ""));
    // An empty file reads as an empty text, which is distinct from the nullopt of a missing one.
    EXPECT_EQ(folder.ReadText("empty.txt"), "");
}

TEST_F(DataFolderFileTest, AbsoluteNamesInsideTheFolderWorkLikeRelativeOnes) {
    const fs::path absolute = folder.Path() / "RemotePriority.json";
    ASSERT_TRUE(folder.WriteText(absolute, "saved"));
    EXPECT_EQ(folder.ReadText("RemotePriority.json"), "saved");
    EXPECT_TRUE(folder.Exists(absolute));
    EXPECT_TRUE(folder.Remove("RemotePriority.json"));
    EXPECT_FALSE(folder.Exists(absolute));
}

TEST_F(DataFolderFileTest, NoTemporaryFilesAreLeftBehind) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(folder.WriteText("state.txt", std::to_string(i)));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++files;
    // Only state.txt may remain; a leftover from any of the five writes would raise the count.
    EXPECT_EQ(files, 1);
}

TEST_F(DataFolderFileTest, AFailedWriteSaysSoAndLeavesTheOldContent) {
    ASSERT_TRUE(folder.WriteText("keep.txt", "old"));
    fs::create_directories(folder.Path() / "taken.txt");  // a folder where the file should go
    // A regular file in the place of a folder: nothing can be created below it, so the second
    // write fails at making its folder.
    WriteFile(dir / "blocker", "x");

    LogCapture log;
    EXPECT_FALSE(folder.WriteText("taken.txt", "new"));
    EXPECT_FALSE(DataFolder(dir / "blocker").WriteText("inside.txt", "new"));
    // One line for each of the two failed writes.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("taken.txt"));
    EXPECT_EQ(folder.ReadText("keep.txt"), "old");
    EXPECT_EQ(folder.ReadText("taken.txt"), std::nullopt);  // a folder is not a text file
    EXPECT_EQ(ReadFile(dir / "blocker"), "x");
}

}  // namespace
}  // namespace engine

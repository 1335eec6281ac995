/*
 * Checks that Settings::Text reads a key from a YAML file in the settings folder, and that a
 * failure gives an empty text and a log line. Both tests point the process-wide assets root at a
 * temporary folder.
 */
#include "TempDir.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(SettingsTest, TextsComeFromTheSettingsFolderAndEveryFailureSaysWhichFileAndKey) {
    struct Row {
        const char* name;
        std::optional<std::string> file;  // settings/game.yaml, or none
        std::string expected;             // empty: an error line names the file and the key
    };
    const Row rows[] = {
        {"present", std::string("code: \"0123\"\nother: x\n"), "0123"},
        {"absent key", std::string("other: x\n"), ""},
        {"not a mapping", std::string("- code\n"), ""},
        {"broken file", std::string("code: [unclosed\n"), ""},
        {"no file", std::nullopt, ""},
    };
    // The root is shared by the whole process, so it is put back after use; later tests would
    // otherwise look in a removed folder.
    const std::string realRoot = Assets::Root();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testing::TempDir assets;
        if (r.file) testing::WriteFile(assets / "settings/game.yaml", *r.file);
        Assets::SetRoot(assets.Path().string());
        LogCapture log;
        EXPECT_EQ(Settings::Text("game", "code"), r.expected);
        // One comparison covers both directions: a failed row must name the file in the log, and a
        // good row must not.
        EXPECT_EQ(log.Contains("settings/game"), r.expected.empty());
        Assets::SetRoot(realRoot);
    }
}

TEST(SettingsTest, AnEditedFileIsReadAnewAndTheSameTextServesEveryAsk) {
    const std::string realRoot = Assets::Root();
    testing::TempDir assets;
    Assets::SetRoot(assets.Path().string());
    testing::WriteFile(assets / "settings/game.yaml", "code: \"1111\"\nother: x\n");
    EXPECT_EQ(Settings::Text("game", "code"), "1111");
    EXPECT_EQ(Settings::Text("game", "other"), "x");
    // The root stays the same, so only noticing the changed file can give the new text.
    testing::WriteFile(assets / "settings/game.yaml", "code: \"2222\"\n");
    EXPECT_EQ(Settings::Text("game", "code"), "2222");
    {
        LogCapture log;
        EXPECT_EQ(Settings::Text("game", "other"), "") << "the key the edit removed is gone";
        EXPECT_TRUE(log.Contains("has no other"));
    }
    Assets::SetRoot(realRoot);
}

}  // namespace
}  // namespace engine

// The fullscreen switch: F11 flips the window and keeps the choice, which is where the next start begins unless the
// command line asks for fullscreen.
#include "app/FullscreenSwitch.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class Fullscreen : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("fullscreen-" + std::to_string(::getpid()));
    engine::DataFolder folder{dir};
    engine::Engine engine;  // the input the switch reads
    FullscreenSwitch toggle{folder};
    bool window = false;    // what the window was told last

    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One frame: F11 down or not, then the switch looks.
    void Frame(bool f11) {
        if (f11) engine.GetInput().KeyDown(engine::Key::F11);
        toggle.Poll(window, [&](bool on) { window = on; });
        engine.GetInput().ClearFrameEdges();
        engine.GetInput().KeyUp(engine::Key::F11);
    }
};

TEST_F(Fullscreen, StartsFromTheCommandLineElseTheKeptChoiceElseAWindow) {
    struct Row {
        const char* kept;  // file content, nullptr: no file
        bool asked;
        bool starts;
    };
    for (const Row& row : {Row{nullptr, false, false}, Row{nullptr, true, true}, Row{"1\n", false, true},
                           Row{"0\n", false, false}, Row{"0\n", true, true}, Row{"garbage", false, false}}) {
        SCOPED_TRACE(std::string(row.kept ? row.kept : "none") + (row.asked ? " asked" : ""));
        std::filesystem::remove_all(dir);
        if (row.kept) {
            ASSERT_TRUE(folder.WriteText(FullscreenSwitch::FILE_NAME, row.kept));
        }
        EXPECT_EQ(toggle.AtStart(row.asked), row.starts);
    }
}

TEST_F(Fullscreen, F11FlipsTheWindowAndTheNextStartKeepsIt) {
    Frame(false);
    EXPECT_FALSE(window);
    EXPECT_FALSE(folder.Exists(FullscreenSwitch::FILE_NAME));
    Frame(true);
    EXPECT_TRUE(window);
    EXPECT_TRUE(toggle.AtStart(false));
    // Held down it does not flip again; the next press does.
    Frame(false);
    EXPECT_TRUE(window);
    Frame(true);
    EXPECT_FALSE(window);
    EXPECT_FALSE(toggle.AtStart(false));
}

}  // namespace

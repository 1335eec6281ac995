/*
 * Checks which width and height a picture takes from the header of its SVG. Each row of a table is
 * written out as a small SVG in a temporary asset root, loaded through Picture::Get and compared
 * with the expected size. The asset root is shared state, so it is switched for each row and put
 * back afterwards.
 */
#include "engine/platform/TempDir.h"

#include "engine/core/Assets.h"
#include "engine/render/Picture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An SVG's natural size comes from its header: the viewBox's width and height, else the svg tag's own.
TEST(PictureSizeTest, SvgSizesComeFromTheViewBoxOrTheSvgTag) {
    struct Row {
        const char* name;
        const char* header;
        float width, height;  // 0: no size
    };
    // A viewBox holds x, y, width and height, so " -4.5,2  120.25 , 80 " gives 120.25 x 80. When
    // one side is missing or zero, both are expected to be 0.
    const Row rows[] = {
        {"viewBox", R"(<svg xmlns="x" viewBox="0 0 1872 1008">)", 1872, 1008},
        {"viewBox with commas and spaces", R"(<svg viewBox = " -4.5,2  120.25 , 80 " width="9" height="9">)", 120.25f, 80},
        {"viewBox wins over the tag", R"(<svg width="300" height="200" viewBox="0 0 30 20">)", 30, 20},
        {"a broken viewBox, then a good one", "<svg viewBox=\"0 0 x 1\">\n<symbol viewBox=\"0 0 64 32\"/>", 64, 32},
        {"the tag's sizes", R"(<svg xmlns="x" width="48" height="36.5">)", 48, 36.5f},
        {"the tag's last width", R"(<svg width="10" height="5" width="20">)", 20, 5},
        {"a stroke width is no width", R"(<svg stroke-width="3" height="7">)", 0, 0},
        {"sizes after the tag are not its own", R"(<svg height="4"><rect width="5"/>)", 0, 0},
        {"the second svg tag holds them", R"(<svg id="a"><svg width="6" height="8">)", 6, 8},
        {"a zero size", R"(<svg viewBox="0 0 0 10">)", 0, 0},
        {"nothing at all", R"(<svg>)", 0, 0},
    };
    const std::string realRoot = Assets::Root();
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Inside namespace engine the name `testing` finds engine::testing, not GoogleTest's own
        // namespace.
        testing::TempDir assets;
        // Pictures are shared by path for the whole run: a new name each time.
        const std::string path = "art/size" + std::to_string(n++) + ".svg";
        testing::WriteFile(assets / path, std::string(r.header) + "\n<rect/></svg>\n");
        Assets::SetRoot(assets.Path().string());
        const auto p = Picture::Get(path);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, r.width);
        EXPECT_EQ(p->height, r.height);
        Assets::SetRoot(realRoot);
    }
}

}  // namespace
}  // namespace engine

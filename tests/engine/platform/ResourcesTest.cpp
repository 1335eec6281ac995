/*
 * Checks how Resources turns a path without extension into a text, a picture, bytes or a data
 * asset. The fixture writes a small assets tree into a temporary folder and points a Resources
 * object at it. Tests then ask by path and compare content, the choice between files of the same
 * name, and the empty answer for what is absent or of another kind. The last test uses the
 * project's own assets folder instead.
 */
#include "engine/platform/Resources.h"

#include "engine/log/Log.h"
#include "engine/platform/TempDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path r = dir / "assets";
        WriteFile(r / "texts/note.txt", "plain note");
        WriteFile(r / "AppConfig/com.maker.hollow.json", R"({"AppId":"com.maker.hollow"})");
        WriteFile(r / "l10n/en.yaml", "Closed: Closed\n");
        WriteFile(r / "docs/readme.md", "# read me");
        WriteFile(r / "both.txt", "from txt");
        WriteFile(r / "both.json", "{}");
        WriteFile(r / "pics/icon.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
        // The length is given because the content ends in two zero bytes, and a string built from
        // the bare literal would stop at the first. Eight signature bytes and two zeros make 10.
        WriteFile(r / "pics/photo.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
        WriteFile(r / "pics/both.png", "png");
        WriteFile(r / "pics/both.svg", "svg");
        WriteFile(r / "blob.bytes", std::string("\0\1\2\3", 4));
        WriteFile(r / "settings/game.yaml", "code: 1234\n");
        WriteFile(r / "settings/remote.json", "[1]");
        // Lies beside the assets folder and not in it, so a path that climbs out would find a real
        // file.
        WriteFile(dir / "secret.txt", "outside");
        // A folder with a text's extension, so that finding the name is not enough to count as a
        // text.
        fs::create_directories(r / "folder.txt");
    }
    TempDir dir;
    // Declared after dir because its root is built from it.
    Resources resources{dir / "assets"};
};

TEST_F(ResourcesTest, TextsAreFoundByPathWithoutExtension) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"texts/note", "plain note"},
        {"AppConfig/com.maker.hollow", R"({"AppId":"com.maker.hollow"})"},  // dots in the name are not an extension
        {"l10n/en", "Closed: Closed\n"},
        {"docs/readme", "# read me"},
        {"both", "from txt"},  // .txt comes before .json
        {"texts/missing", std::nullopt},
        {"texts/note.txt", std::nullopt},  // the extension is never part of the name
        {"pics/icon", std::nullopt},       // a picture is not a text
        {"folder", std::nullopt},          // a folder is not a file
    };
    // The whole optional is compared, so a missing text and an empty one would not pass for each
    // other.
    for (const auto& c : cases) EXPECT_EQ(resources.LoadText(c.path), c.text) << c.path;
}

TEST_F(ResourcesTest, PicturesComeAsFileAndBytes) {
    const auto svg = resources.LoadPicture("pics/icon");
    ASSERT_TRUE(svg.has_value());
    EXPECT_TRUE(svg->isVector);
    EXPECT_EQ(svg->file, dir / "assets/pics/icon.svg");
    EXPECT_EQ(std::string(svg->bytes.begin(), svg->bytes.end()), "<svg xmlns='http://www.w3.org/2000/svg'/>");

    const auto png = resources.LoadPicture("pics/photo");
    ASSERT_TRUE(png.has_value());
    EXPECT_FALSE(png->isVector);
    EXPECT_EQ(png->bytes.size(), 10u);  // zero bytes kept
    EXPECT_EQ(png->bytes[0], 0x89);

    // With both kinds present the vector file is chosen over the .png.
    EXPECT_EQ(resources.LoadPicture("pics/both")->file.extension(), ".svg");
    EXPECT_FALSE(resources.LoadPicture("texts/note").has_value());
}

TEST_F(ResourcesTest, BytesAndDataAssets) {
    EXPECT_EQ(resources.LoadBytes("blob"), (std::vector<std::uint8_t>{0, 1, 2, 3}));
    // The same ten bytes as through LoadPicture: LoadBytes takes a .png as well as a .bytes file.
    EXPECT_EQ(resources.LoadBytes("pics/photo")->size(), 10u);
    EXPECT_EQ(resources.LoadBytes("nothing"), std::nullopt);

    const auto yaml = resources.LoadDataAsset("settings/game");
    ASSERT_TRUE(yaml.has_value());
    EXPECT_EQ(yaml->format, DataFormat::Yaml);
    EXPECT_EQ(yaml->text, "code: 1234\n");
    const auto json = resources.LoadDataAsset("settings/remote");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->format, DataFormat::Json);
    EXPECT_EQ(json->text, "[1]");
    // The file exists, but .txt is not a data format.
    EXPECT_FALSE(resources.LoadDataAsset("texts/note").has_value());
}

TEST_F(ResourcesTest, PathsOutsideTheAssetsFolderAreRefused) {
    // The second path goes down into texts and then up twice, which ends beside the assets folder,
    // where secret.txt lies. The third is absolute and the last is empty.
    for (const char* path : {"../secret", "texts/../../secret", "/etc/hostname", ""}) {
        // Made anew for each path, so the count of one belongs to that path alone.
        LogCapture log;
        EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
        EXPECT_EQ(log.Lines().size(), 1u) << path;
    }
    LogCapture log;
    EXPECT_EQ(resources.LoadText("texts/missing"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());  // a missing resource is an answer, not an error
}

TEST_F(ResourcesTest, TheRootCanBeMoved) {
    WriteFile(dir / "other/texts/note.txt", "other note");
    // The fixture's tree has a texts/note too, so the changed text shows that the new root is
    // used.
    resources.SetAssetsRoot(dir / "other");
    EXPECT_EQ(resources.AssetsRoot(), dir / "other");
    EXPECT_EQ(resources.LoadText("texts/note"), "other note");
}

// Needs the real assets folder to exist on the machine that runs it.
TEST(ResourcesRootTest, DefaultsToTheProjectAssetsFolder) {
    const fs::path root = Resources::DefaultAssetsRoot();
    EXPECT_EQ(root.filename(), "assets");
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_EQ(Resources().AssetsRoot(), root);
}

}  // namespace
}  // namespace engine

#pragma once
// Shipped resources under the assets root, named by path without extension: texts, bytes, pictures, data assets.
// Pictures are handed over as files and bytes; decoding and drawing them belongs to rendering.
#include <cstdint>
#include <filesystem>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PictureResource {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    bool isVector = false;  // SVG, drawn at the size it is shown
};

enum class DataFormat { Yaml, Json };

struct DataAsset {
    std::filesystem::path file;
    DataFormat format = DataFormat::Yaml;
    std::string text;
};

class Resources {
public:
    // Extensions tried in this order; the first existing file wins. The extension is appended, never substituted,
    // so a name such as "AppConfig/com.maker.game" finds "AppConfig/com.maker.game.json".
    static constexpr std::array<std::string_view, 4> TEXT_EXTENSIONS = {".txt", ".json", ".yaml", ".md"};
    static constexpr std::array<std::string_view, 4> PICTURE_EXTENSIONS = {".svg", ".png", ".jpg", ".jpeg"};
    static constexpr std::array<std::string_view, 2> DATA_EXTENSIONS = {".yaml", ".json"};
    static constexpr std::array<std::string_view, 10> BYTES_EXTENSIONS = {
        ".bytes", ".bin", ".png", ".jpg", ".jpeg", ".svg", ".txt", ".json", ".yaml", ".md"};

    explicit Resources(std::filesystem::path root = DefaultAssetsRoot());

    // The "assets" folder next to the executable, else the one of the source tree, else ./assets.
    static std::filesystem::path DefaultAssetsRoot();
    const std::filesystem::path& AssetsRoot() const { return root; }
    void SetAssetsRoot(std::filesystem::path assetsRoot) { root = std::move(assetsRoot); }

    // Nothing when the resource is missing. A path that is absolute or climbs out of the root gives nothing and an
    // error line.
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
    std::optional<PictureResource> LoadPicture(std::string_view path) const;
    std::optional<DataAsset> LoadDataAsset(std::string_view path) const;
    // The file a resource path names with the first of the extensions that exists.
    std::optional<std::filesystem::path> Find(std::string_view path,
                                              std::span<const std::string_view> extensions) const;

private:
    std::filesystem::path root;
};

}  // namespace engine

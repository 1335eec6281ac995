/*
 * Finds an asset under the root by trying a list of extensions in order, then reads the whole file
 * into memory. Each loader passes its own list to Find, and the picture and data loaders also take
 * the format from the extension that matched. A rejected path is logged, while a missing or
 * unreadable file just gives nullopt.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Works on the text alone: any ".." part is refused, so "a/../b" fails although it would end
// inside, while "a..b" passes.
bool StaysInside(std::string_view path) {
    if (path.empty()) return false;
    const fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

template <class Container>
std::optional<Container> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An existing but empty file gives an empty container, not nullopt.
    Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace

Resources::Resources(fs::path root_) : root(std::move(root_)) {}

fs::path Resources::DefaultAssetsRoot() { return Assets::Root(); }

std::optional<fs::path> Resources::Find(std::string_view path,
                                        std::span<const std::string_view> extensions) const {
    if (!StaysInside(path)) {
        Log::Error("Resources: '{}' is not a path inside the assets folder", path);
        return std::nullopt;
    }
    const std::string base = (root / fs::path(path)).string();
    std::error_code ec;
    for (std::string_view extension : extensions) {
        fs::path candidate = base;
        // Appended, not replaced: "data.v2" with ".json" becomes "data.v2.json", where
        // replace_extension would lose ".v2".
        candidate += extension;
        // With the error code, a failed check counts as no match instead of throwing.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const auto file = Find(path, TEXT_EXTENSIONS);
    return file ? ReadWhole<std::string>(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) const {
    const auto file = Find(path, BYTES_EXTENSIONS);
    return file ? ReadWhole<std::vector<std::uint8_t>>(*file) : std::nullopt;
}

std::optional<PictureResource> Resources::LoadPicture(std::string_view path) const {
    const auto file = Find(path, PICTURE_EXTENSIONS);
    if (!file) return std::nullopt;
    auto bytes = ReadWhole<std::vector<std::uint8_t>>(*file);
    if (!bytes) return std::nullopt;
    return PictureResource{*file, std::move(*bytes), file->extension() == ".svg"};
}

std::optional<DataAsset> Resources::LoadDataAsset(std::string_view path) const {
    const auto file = Find(path, DATA_EXTENSIONS);
    if (!file) return std::nullopt;
    auto text = ReadWhole<std::string>(*file);
    if (!text) return std::nullopt;
    // Any matched extension other than exactly ".json" is taken as YAML.
    return DataAsset{*file, file->extension() == ".json" ? DataFormat::Json : DataFormat::Yaml, std::move(*text)};
}

}  // namespace engine

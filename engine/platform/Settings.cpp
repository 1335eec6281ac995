#include "engine/platform/Settings.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Resources.h"

#include <yaml-cpp/yaml.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

// The last parse of each settings file, kept with the text it came from: a file is read on every ask (so an edit
// shows at once) but parsed again only when its text changed. Any thread may ask.
struct ParsedFile {
    std::string text;
    YAML::Node doc;
};
std::mutex parsedMutex;
std::map<std::string, ParsedFile> parsed;

}  // namespace

std::string Settings::Text(std::string_view name, std::string_view key) {
    const std::string resource = "settings/" + std::string(name);
    const Resources resources(Assets::Root());
    auto asset = resources.LoadDataAsset(resource);
    if (!asset) {
        Log::Error("setting {} is missing: no {}", resource, key);
        return {};
    }
    std::string value;
    try {
        const std::lock_guard lock(parsedMutex);
        ParsedFile& file = parsed[asset->file.string()];
        if (!file.doc || file.text != asset->text) {
            file.doc = YAML::Load(asset->text);
            file.text = std::move(asset->text);
        }
        if (file.doc.IsMap()) value = file.doc[std::string(key)].as<std::string>("");
    } catch (const YAML::Exception& e) {
        Log::Error("setting {} cannot be read: {}", asset->file.string(), e.what());
        return {};
    }
    if (value.empty()) Log::Error("setting {} has no {}", asset->file.string(), key);
    return value;
}

}  // namespace engine

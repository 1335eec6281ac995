#include "engine/platform/Settings.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Resources.h"

#include <yaml-cpp/yaml.h>

namespace engine {

std::string Settings::Text(std::string_view name, std::string_view key) {
    const std::string resource = "settings/" + std::string(name);
    const Resources resources(Assets::Root());
    const auto asset = resources.LoadDataAsset(resource);
    if (!asset) {
        Log::Error("setting {} is missing: no {}", resource, key);
        return {};
    }
    std::string value;
    try {
        const YAML::Node doc = YAML::Load(asset->text);
        if (doc.IsMap()) value = doc[std::string(key)].as<std::string>("");
    } catch (const YAML::Exception& e) {
        Log::Error("setting {} cannot be read: {}", asset->file.string(), e.what());
        return {};
    }
    if (value.empty()) Log::Error("setting {} has no {}", asset->file.string(), key);
    return value;
}

}  // namespace engine

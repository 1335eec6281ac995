/*
 * Turns the settings document into checked values and shares one copy of them for the whole run.
 * Get loads the text on first use and hands it to Parse, which checks each entry by itself, so one
 * bad entry does not cost the others. Problems are logged rather than thrown, and callers must be
 * ready for empty fields.
 */
#include "devtools/CheatSettings.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceIdFile.h"
#include "engine/platform/Resources.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>

namespace Kesto_common::Cheats {
namespace {

constexpr size_t PREFS_KEY_LENGTH = 17;

// A missing key and a value that is not a list both give an empty result. Inside a list only the
// wrong entries are dropped, so three entries with a nested map among them give two.
std::vector<std::string> ReadList(const YAML::Node& doc, const char* key, const std::string& file) {
    std::vector<std::string> out;
    const YAML::Node list = doc[key];
    if (!list || !list.IsSequence()) {
        engine::Log::Error("setting {} has no list {}", file, key);
        return out;
    }
    for (const auto& item : list) {
        if (item.IsScalar()) out.push_back(item.Scalar());
        else engine::Log::Error("setting {}: an entry of {} is not a text", file, key);
    }
    return out;
}

}  // namespace

CheatSettings CheatSettings::Parse(const std::string& text, const std::string& file) {
    CheatSettings settings;
    YAML::Node doc;
    try {
        doc = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        engine::Log::Error("setting {} cannot be read: {}", file, e.what());
        return settings;
    }
    if (!doc.IsMap()) {
        engine::Log::Error("setting {} is not a mapping", file);
        return settings;
    }
    if (doc["prefsKey"] && doc["prefsKey"].IsScalar()) settings.prefsKey = doc["prefsKey"].Scalar();
    // The unsigned parameter matters: isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes. A missing key has length 0 and fails here too.
    const bool keyWellFormed =
        settings.prefsKey.size() == PREFS_KEY_LENGTH &&
        std::all_of(settings.prefsKey.begin(), settings.prefsKey.end(), [](unsigned char c) { return std::isalnum(c); });
    if (!keyWellFormed) {
        engine::Log::Error("setting {}: prefsKey must be {} letters and digits", file, PREFS_KEY_LENGTH);
        // Empty is the sign for "no key" that the users of the setting test, so a malformed key
        // must not stay.
        settings.prefsKey.clear();
    }
    for (std::string& id : ReadList(doc, "trustedDevices", file)) {
        if (engine::DeviceIdFile::IsWellFormed(id)) settings.trustedDevices.push_back(std::move(id));
        else engine::Log::Error("setting {}: trusted device \"{}\" is not 32 lower-case hexadecimal characters", file, id);
    }
    settings.gesture = ReadList(doc, "gesture", file);
    return settings;
}

const CheatSettings& CheatSettings::Get() {
    // A function-local static is initialised once, even with several threads, so later changes to
    // the file have no effect until a restart.
    static const CheatSettings settings = [] {
        const std::string resource = std::string("settings/") + RESOURCE;
        const auto asset = engine::Resources(engine::Assets::Root()).LoadDataAsset(resource);
        if (!asset) {
            engine::Log::Error("setting {} is missing: the developer tools cannot be switched but by a debug build",
                               resource);
            return CheatSettings{};
        }
        return Parse(asset->text, asset->file.string());
    }();
    return settings;
}

}  // namespace Kesto_common::Cheats

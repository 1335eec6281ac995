#include "engine/l10n/Localization.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {

// A table is named by its code alone, so a code can never reach outside assets/l10n/.
bool IsPlainCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

}  // namespace

bool Localization::SetLanguage(const std::string& newCode) {
    if (newCode == code && !table.empty()) return true;
    if (!IsPlainCode(newCode)) {
        Log::Error("localisation \"{}\" cannot be used (not a language code): keeping \"{}\"", newCode, code);
        return false;
    }
    const std::string file = Assets::PathOf("l10n/" + newCode + ".yaml");
    std::map<std::string, std::string> loaded;
    try {
        if (!std::filesystem::exists(file)) throw std::runtime_error("no table");
        const YAML::Node doc = YAML::LoadFile(file);
        if (!doc.IsMap()) throw std::runtime_error("not a mapping");
        for (const auto& kv : doc) loaded[kv.first.as<std::string>()] = kv.second.as<std::string>();
    } catch (const std::exception& e) {
        Log::Error("localisation \"{}\" cannot be used ({}): keeping \"{}\"", newCode, e.what(), code);
        return false;
    }
    code = newCode;
    table = std::move(loaded);
    reportedMissing.clear();
    return true;
}

std::string Localization::Get(const std::string& name) {
    if (auto it = table.find(name); it != table.end()) return it->second;
    if (reportedMissing.insert(name).second) Log::Error("no text \"{}\" in localisation \"{}\"", name, code);
    return name;
}

Localization& L10n::Current() {
    static Localization current = [] {
        Localization l;
        l.SetLanguage("en");
        return l;
    }();
    return current;
}

}  // namespace engine

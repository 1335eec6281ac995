#include "engine/l10n/Localization.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

// A table is named by its code alone, so a code can never reach outside assets/l10n/.
bool IsPlainCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// "line L, column C: " where the reader knows the place.
std::string At(const YAML::Mark& mark) {
    if (mark.line < 0) return {};
    return "line " + std::to_string(mark.line + 1) + ", column " + std::to_string(mark.column + 1) + ": ";
}

}  // namespace

bool Localization::SetLanguage(const std::string& newCode) {
    if (newCode == code && !table.empty()) return true;
    if (!IsPlainCode(newCode)) {
        Log::Error("localisation \"{}\" cannot be used (not a language code): keeping \"{}\"", newCode, code);
        return false;
    }
    const std::string file = Assets::PathOf("l10n/" + newCode + ".yaml");
    // A table that failed says so once; asking for it again changes nothing.
    if (failedFiles.count(file)) return false;
    std::map<std::string, std::string> loaded;
    std::string fault;
    try {
        if (!std::filesystem::exists(file)) throw std::runtime_error("no such file");
        const YAML::Node doc = YAML::LoadFile(file);
        if (!doc.IsMap()) throw std::runtime_error(At(doc.Mark()) + "not a mapping of names to texts");
        for (const auto& kv : doc) {
            if (!kv.first.IsScalar()) throw std::runtime_error(At(kv.first.Mark()) + "a name that is not a text");
            if (!kv.second.IsScalar())
                throw std::runtime_error(At(kv.second.Mark()) + "\"" + kv.first.Scalar() + "\" is not a text");
            loaded[kv.first.Scalar()] = kv.second.Scalar();
        }
    } catch (const YAML::Exception& e) {
        fault = At(e.mark) + e.msg;
    } catch (const std::exception& e) {
        fault = e.what();
    }
    if (!fault.empty()) {
        failedFiles.insert(file);
        Log::Error("localisation table \"{}\" cannot be used ({}): keeping \"{}\"", file, fault, code);
        return false;
    }
    code = newCode;
    table = std::move(loaded);
    reportedMissing.clear();
    return true;
}

std::string Localization::Get(const std::string& name) {
    if (auto it = table.find(name); it != table.end()) return it->second;
    // Without any table the one line about the broken table says it all.
    if (code.empty() && !failedFiles.empty()) return name;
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

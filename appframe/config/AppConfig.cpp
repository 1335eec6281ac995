/*
 * Parses a record's text, removes null members at every depth and only then maps the JSON onto the
 * struct, so the field reader does not meet them.
 */
#include "appframe/config/AppConfig.h"

namespace KestoSubmodules::KestoCommon::App {
namespace {

void DropNullMembers(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_null()) {
                it = json.erase(it);
            } else {
                DropNullMembers(*it);
                ++it;
            }
        }
    } else if (json.is_array()) {
        // Only object members are dropped: a null element of an array stays, which keeps the
        // positions of the others.
        for (auto& item : json) DropNullMembers(item);
    }
}

}  // namespace

bool AppConfig::TryRead(std::string_view text, AppConfig& out, std::string* error) {
    nlohmann::json json;
    if (!engine::JsonReader::Parse(text, json, error)) return false;
    if (!json.is_object()) {
        if (error) *error = "expected an object, found " + std::string(json.type_name());
        return false;
    }
    DropNullMembers(json);
    return engine::JsonReader::ReadValue(json, out, error);
}

}  // namespace KestoSubmodules::KestoCommon::App

/*
 * Parses one tool list and separates two outcomes: a document that is no list gives nothing, while
 * a list with some bad entries keeps the good ones.
 */
#include "devtools/CheatToolList.h"

#include "engine/log/Log.h"

#include <yaml-cpp/yaml.h>

namespace Kesto_common::Cheats {

std::optional<CheatToolList> CheatToolList::Parse(const std::string& text, const std::string& file) {
    YAML::Node doc;
    try {
        doc = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        engine::Log::Error("CheatToolList {} cannot be read: {}", file, e.what());
        return std::nullopt;
    }
    // Silent on purpose, since a document without this key is simply of another kind; only broken
    // lists are logged.
    if (!doc.IsMap() || !doc["_cheatToolList"]) return std::nullopt;
    const YAML::Node list = doc["_cheatToolList"];
    if (!list.IsSequence()) {
        engine::Log::Error("CheatToolList {}: _cheatToolList is not a list", file);
        return std::nullopt;
    }
    CheatToolList result;
    if (const YAML::Node order = doc["_order"]) {
        try {
            // A value such as "first" throws, and the order stays at its default of 0.
            result._order = order.as<int>();
        } catch (const YAML::Exception&) {
            engine::Log::Error("CheatToolList {}: _order is not a whole number", file);
        }
    }
    for (const auto& item : list) {
        // Empty ids are dropped here, so each button has a label and a name to look up.
        if (item.IsScalar() && !item.Scalar().empty()) result._cheatToolList.push_back(item.Scalar());
        else engine::Log::Error("CheatToolList {}: an entry is not a panel id", file);
    }
    return result;
}

}  // namespace Kesto_common::Cheats

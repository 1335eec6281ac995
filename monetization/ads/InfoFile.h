#pragma once
// The remote priority document: the priority ids of the networks to use, best first. Other members are ignored.
#include "engine/json/JsonReader.h"

#include <string>
#include <vector>

namespace KestoSubmodules::KestoCommon::General::Scripts {

struct InfoFile {
    std::vector<std::string> ads_priority;  // e.g. "admob", "yandex_standalone"; matched exactly
};
HH_JSON_RECORD(InfoFile, ads_priority)

}  // namespace KestoSubmodules::KestoCommon::General::Scripts

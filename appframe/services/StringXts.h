#pragma once
// Diagnostics for the authoring tools only: in a device (release) build these write nothing.
#include "engine/core/Vector.h"

#include <string_view>

namespace Kesto_common::General::Extentions {

struct StringXts {
    static void LogEditor(std::string_view value);
    static void LogEditor(std::string_view value, engine::Color color);
};

}  // namespace Kesto_common::General::Extentions

#include "appframe/services/StringXts.h"

#include "engine/log/Log.h"

namespace Kesto_common::General::Extentions {

void StringXts::LogEditor(std::string_view value) { engine::Log::Editor(value); }

// The log has no colours; the line is the same.
void StringXts::LogEditor(std::string_view value, engine::Color) { engine::Log::Editor(value); }

}  // namespace Kesto_common::General::Extentions

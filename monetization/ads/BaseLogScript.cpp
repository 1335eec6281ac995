/*
 * Puts the script's current name before each information line it writes.
 */
#include "monetization/ads/BaseLogScript.h"

#include "engine/log/Log.h"

void BaseLogScript::ScriptLog(std::string_view str) { engine::Log::Info("{} - {}", ScriptName(), str); }

/*
 * Reduces a stored number or the device's language to one of two codes, and passes the chosen code
 * to the localisation layer.
 */
#include "game/flow/GameLanguage.h"

#include "engine/l10n/L10n.h"
#include "engine/platform/Platform.h"

std::string_view GameLanguage::FromStored(int language) { return language == 1 ? RUSSIAN : ENGLISH; }

std::string GameLanguage::Device() { return engine::Platform::DeviceLanguage(); }

std::string_view GameLanguage::FromDevice() { return Device() == RUSSIAN ? RUSSIAN : ENGLISH; }

void GameLanguage::Switch(std::string_view code) { engine::L10n::SetLanguage(std::string(code)); }

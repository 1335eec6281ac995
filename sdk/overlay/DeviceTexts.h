#pragma once
// The stand-in SDKs' screens speak the device's language, as the real SDKs' own screens do, whatever the game has
// chosen for itself: Russian on a Russian device, English on every other. Their texts are rows of the game's
// localisation tables.
#include <string>

namespace sdk::overlay {

// The text of `name` in the device's language.
std::string DeviceText(const std::string& name);
// The table DeviceText reads: "ru" or "en".
std::string DeviceTextLanguage();

}  // namespace sdk::overlay

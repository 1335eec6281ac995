#include "sdk/overlay/DeviceTexts.h"

#include "engine/l10n/Localization.h"
#include "engine/platform/Platform.h"

namespace sdk::overlay {

std::string DeviceTextLanguage() { return engine::Platform::DeviceLanguage() == "ru" ? "ru" : "en"; }

std::string DeviceText(const std::string& name) {
    // A table of its own, apart from the game's current one; switched only when the device's language changed.
    static engine::Localization table;
    const std::string code = DeviceTextLanguage();
    if (table.CurrentCode() != code) table.SetLanguage(code);
    return table.Get(name);
}

}  // namespace sdk::overlay

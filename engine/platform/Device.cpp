/*
 * Answers language questions from the override or else the environment, both parsed by the same
 * DeviceLocale rules; an override that names no language therefore gives "en", not the
 * environment's language.
 */
#include "engine/platform/Device.h"

#include "engine/platform/DeviceIdFile.h"
#include "engine/platform/DeviceLocale.h"

namespace engine {

Device::Device(DataFolder dataFolder_) : dataFolder(std::move(dataFolder_)) {}

std::string Device::Locale() const { return languageOverride ? *languageOverride : DeviceLocale::FromEnvironment(); }

std::string Device::LanguageCode() const { return DeviceLocale::Language(Locale()).value_or("en"); }

std::string Device::LocaleCode() const { return DeviceLocale::Code(Locale()).value_or("en"); }

void Device::SetLanguageOverride(std::string_view code) {
    if (code.empty())
        languageOverride.reset();
    else
        languageOverride = std::string(code);
}

const std::string& Device::DeviceId() {
    // Cached after the first call, so the identifier stays the same within a run even when it
    // could not be stored.
    if (!deviceId) deviceId = DeviceIdFile::LoadOrCreate(dataFolder);
    return *deviceId;
}

}  // namespace engine

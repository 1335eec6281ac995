#pragma once
// The device as the game sees it: its language, its per-install identifier, what it is, opening addresses with the
// system, and the request to quit.
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    explicit Device(DataFolder dataFolder);

    // The device language's two- or three-letter code ("ru"), from the locale settings unless overridden; "en"
    // when the locale names no language.
    std::string LanguageCode() const;
    // Language, region and script joined by "-" ("ru-RU"), as precise as the locale or the override gives it.
    std::string LocaleCode() const;
    // The command line's --lang; an empty code clears it.
    void SetLanguageOverride(std::string_view code);

    // Drawn and stored in the data folder on first use, the same for every later run.
    const std::string& DeviceId();
    DeviceInfo Info() const { return DeviceInfo::Read(); }

    // The persistent data folder of the app.
    const DataFolder& Data() const { return dataFolder; }
    // Whether the network can be reached (headless runs and tests set it).
    Reachability& Network() { return reachability; }

    bool OpenUrl(std::string_view address) { return urls.Open(address); }
    UrlOpener& Urls() { return urls; }

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    std::string Locale() const;

    DataFolder dataFolder;
    std::optional<std::string> languageOverride;
    std::optional<std::string> deviceId;
    UrlOpener urls;
    Reachability reachability;
    bool quitRequested = false;
};

}  // namespace engine

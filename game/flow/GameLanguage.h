#pragma once
// The game's two languages ("en", "ru") and the two sources its scenes decide them from: the stored "Language"
// and the device language.
#include <string>
#include <string_view>

struct GameLanguage {
    static constexpr std::string_view ENGLISH = "en";
    static constexpr std::string_view RUSSIAN = "ru";

    // The stored "Language" as a code: 1 is Russian, anything else English.
    static std::string_view FromStored(int language);
    // The device language as the platform reports it ("en", "ru", "de", ...).
    static std::string Device();
    // "ru" on a Russian device, "en" on any other.
    static std::string_view FromDevice();
    // Switches the texts the UI shows.
    static void Switch(std::string_view code);
};

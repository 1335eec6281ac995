#pragma once
// The device's language as the system's locale settings give it: "ru_RU.UTF-8" is language "ru", locale "ru-RU".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DeviceLocale {
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG; empty when none is set.
    static std::string FromEnvironment();
    // The lower-case language of a locale name; nothing for "C", "POSIX", "" and names that are no language.
    static std::optional<std::string> Language(std::string_view locale);
    // Language, region and script joined by "-" ("pt_BR.UTF-8" gives "pt-BR"); nothing where Language gives nothing.
    static std::optional<std::string> Code(std::string_view locale);
    // The English name of a language code ("ru" gives "Russian"); "Unknown" for codes outside the list.
    static std::string_view LanguageName(std::string_view languageCode);
};

}  // namespace engine

/*
 * Takes locale strings such as "ru_RU.UTF-8" apart into a language and a fuller code. Language()
 * is the gate: Code() builds on its result and gives nothing when it does. Encoding and modifier
 * are cut off before either looks at the text.
 */
#include "engine/platform/DeviceLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

bool IsLetters(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "ru_RU.UTF-8@euro" -> "ru_RU": the encoding and modifier say nothing about the language.
std::string_view Bare(std::string_view locale) {
    // A mark that is not found gives npos, the largest value, so min picks the one that is
    // present; with neither, the whole text is kept.
    return locale.substr(0, std::min(locale.find('.'), locale.find('@')));
}

}  // namespace

std::string DeviceLocale::FromEnvironment() {
    // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::optional<std::string> DeviceLocale::Language(std::string_view locale) {
    const std::string_view bare = Bare(locale);
    const std::string_view language = bare.substr(0, std::min(bare.find('_'), bare.find('-')));
    // The length limits turn away "C" and "POSIX", which are locales but name no language.
    if (language.size() < 2 || language.size() > 3 || !IsLetters(language)) return std::nullopt;
    return Lower(language);
}

std::optional<std::string> DeviceLocale::Code(std::string_view locale) {
    auto language = Language(locale);
    if (!language) return std::nullopt;
    std::string code(Bare(locale));
    std::replace(code.begin(), code.end(), '_', '-');
    // Only the language part is lower-cased; the rest keeps its case, so "ZH_Hant_TW" becomes
    // "zh-Hant-TW".
    return *language + code.substr(language->size());
}

// Matches exactly, so it expects a bare lower-case code as Language() returns it; "ru-RU" gives
// "Unknown".
std::string_view DeviceLocale::LanguageName(std::string_view languageCode) {
    static constexpr std::pair<std::string_view, std::string_view> NAMES[] = {
        {"ar", "Arabic"},    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
        {"en", "English"},   {"es", "Spanish"},   {"fi", "Finnish"},    {"fr", "French"},    {"he", "Hebrew"},
        {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},
        {"nb", "Norwegian"}, {"nl", "Dutch"},     {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
        {"ru", "Russian"},   {"sk", "Slovak"},    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    for (const auto& [code, name] : NAMES)
        if (code == languageCode) return name;
    return "Unknown";
}

}  // namespace engine

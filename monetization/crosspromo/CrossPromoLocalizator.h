#pragma once
// Finds the text for the device's language in language-keyed tables, independent of the game's localisation:
// an exact code, then the code without its region or script, then a code that begins with the language, then an
// alias of the language ("iw" for "he"), then English.
#include <map>
#include <optional>
#include <string>
#include <vector>

// Language code ("en", "pt", "zh-TW", "zh-Hans") to text; keys compare exactly.
using LangTable = std::map<std::string, std::string>;
// Searched in order, an earlier table winning; null entries stand for absent tables and are skipped.
using LangTables = std::vector<const LangTable*>;

class CrossPromoLocalizator {
public:
    static constexpr const char* DEFAULT_LANG_CODE = "en";

    CrossPromoLocalizator();

    // Groups of codes that stand for the same language.
    std::vector<std::vector<std::string>> alternativeCodes;

    // The device's language, region and script joined by "-" ("pt-BR"); asked afresh on every read; none when
    // the platform gives no code.
    std::optional<std::string> CurrentLangCode() const;

    bool Localize(const LangTables& tables, std::string& localized) const;
    std::optional<std::string> GetSimilarCode(std::string findCode, bool useAlternativeCodes,
                                              const std::vector<std::string>& allLangCodes) const;
    std::vector<std::string> GetAllLangs(const LangTables& tables) const;
    bool FindInDictList(const std::string& key, const LangTables& tables, std::string& value) const;
};


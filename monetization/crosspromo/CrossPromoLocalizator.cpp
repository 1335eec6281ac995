/*
 * Picks one text out of language-keyed tables by trying ever looser forms of the device's locale
 * code, then English in the same way. Localize drives the search: it reads the locale afresh,
 * gathers the tables' keys and passes candidate codes to FindInDictList, where the first table
 * with the key wins. GetSimilarCode supplies a candidate when no form of the code is itself a key.
 */
#include "monetization/crosspromo/CrossPromoLocalizator.h"

#include "engine/platform/Platform.h"

#include <algorithm>
#include <set>

namespace {

// Keeps empty pieces and returns at least one entry, so parts[0] exists even for an empty string.
// "zh-Hant-TW" gives "zh", "Hant" and "TW".
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = s.find(by, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

CrossPromoLocalizator::CrossPromoLocalizator() : alternativeCodes{{"nb", "no"}, {"he", "iw"}, {"id", "in"}} {}

std::optional<std::string> CrossPromoLocalizator::CurrentLangCode() const {
    std::string code = engine::Platform::GetDevice().LocaleCode();
    // The tables' keys join their parts with "-", so "pt_BR" must become "pt-BR" to match.
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

bool CrossPromoLocalizator::FindInDictList(const std::string& key, const LangTables& tables, std::string& value) const {
    for (const LangTable* table : tables) {
        if (!table) continue;
        if (auto it = table->find(key); it != table->end()) {
            value = it->second;
            return true;
        }
    }
    // A miss empties the caller's string, so no earlier text survives a failed lookup.
    value.clear();
    return false;
}

std::vector<std::string> CrossPromoLocalizator::GetAllLangs(const LangTables& tables) const {
    std::set<std::string> all;
    for (const LangTable* table : tables)
        if (table)
            for (const auto& [code, text] : *table) all.insert(code);
    // The set drops codes that several tables share and sorts the rest, so the prefix search in
    // GetSimilarCode gives the same answer whatever the order of the tables.
    return {all.begin(), all.end()};
}

std::optional<std::string> CrossPromoLocalizator::GetSimilarCode(std::string findCode, bool useAlternativeCodes,
                                                                 const std::vector<std::string>& allLangCodes) const {
    if (const size_t dash = findCode.find('-'); dash != std::string::npos) findCode.resize(dash);
    for (const std::string& code : allLangCodes)
        if (code.starts_with(findCode)) return code;
    if (!useAlternativeCodes) return std::nullopt;
    for (const auto& group : alternativeCodes) {
        if (std::find(group.begin(), group.end(), findCode) == group.end()) continue;
        for (const std::string& other : group) {
            if (other == findCode) continue;
            // Aliases are tried with useAlternativeCodes off; otherwise "he" and "iw" would call
            // each other without end.
            if (auto similar = GetSimilarCode(other, false, allLangCodes)) return similar;
        }
    }
    return std::nullopt;
}

bool CrossPromoLocalizator::Localize(const LangTables& tables, std::string& localized) const {
    // A device that gives no language (or an empty one) is treated as speaking none of the tables' languages: it
    // gets the English entry rather than whichever code sorts first.
    const std::optional<std::string> code = CurrentLangCode();
    const std::vector<std::string> all = GetAllLangs(tables);
    if (code && !code->empty()) {
        if (FindInDictList(*code, tables, localized)) return true;
        const std::vector<std::string> parts = Split(*code, '-');
        // "zh-Hant-TW" tries "zh-Hant" before plain "zh", so the script is not lost with the
        // region.
        if (parts.size() >= 3 && FindInDictList(parts[0] + "-" + parts[1], tables, localized)) return true;
        if (parts.size() >= 2 && FindInDictList(parts[0], tables, localized)) return true;
        // The similar code is one of the tables' own keys, so this lookup finds it and its result
        // need not be tested.
        if (auto similar = GetSimilarCode(*code, true, all)) return FindInDictList(*similar, tables, localized), true;
    }
    if (FindInDictList(DEFAULT_LANG_CODE, tables, localized)) return true;
    if (auto similar = GetSimilarCode(DEFAULT_LANG_CODE, true, all)) return FindInDictList(*similar, tables, localized), true;
    localized.clear();
    return false;
}


#pragma once
// Localisation tables (assets/l10n/<code>.yaml, a flat map name -> text): switch the language by code, look texts up.
#include <map>
#include <set>
#include <string>

namespace engine {

class Localization {
public:
    // Switches to the table of `code`; an unknown code or a broken table keeps the current table and logs one
    // error line (for a broken table: naming the file and its first fault, once per file).
    bool SetLanguage(const std::string& code);
    const std::string& CurrentCode() const { return code; }
    // The text of `name` in the current language; a missing name answers the name itself (one error line per name).
    std::string Get(const std::string& name);
    bool Has(const std::string& name) const { return table.count(name) > 0; }

private:
    std::string code;
    std::map<std::string, std::string> table;
    std::set<std::string> reportedMissing;
    std::set<std::string> failedFiles;  // tables that could not be used (already reported)
};

// The running game's localisation, as components use it.
struct L10n {
    static Localization& Current();
    static bool SetLanguage(const std::string& code) { return Current().SetLanguage(code); }
    static std::string Get(const std::string& name) { return Current().Get(name); }
    static const std::string& CurrentCode() { return Current().CurrentCode(); }
};

}  // namespace engine

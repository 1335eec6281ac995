/*
 * Checks how a text is chosen for the device's language from an ordered list of language tables,
 * and how a label puts the chosen install word into its text. Speak sets the device's language
 * first, and the localizer reads it from the platform, so no language is passed to Localize. The
 * search goes from the exact code to the bare language, its aliases and finally English, and fails
 * when none of them matches.
 */
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"
#include "monetization/crosspromo/IndependentTranslationForInstall.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A device whose locale the test sets.
class DeviceLanguage : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hh-lang-" + std::to_string(::getpid()));
    engine::Device device{engine::DataFolder(dir)};
    // Runs before the members of derived classes are built and is undone after they are gone, so
    // they have a device for their whole lifetime.
    DeviceLanguage() { engine::Platform::Use(&device); }
    ~DeviceLanguage() override {
        engine::Platform::Use(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Speak(const std::string& code) { device.SetLanguageOverride(code); }
};

class Localizator : public DeviceLanguage {
protected:
    IndependentTranslationForInstall install;  // the shipped install-word table
    CrossPromoLocalizator loc;
    // The pointer leads into install, so the result is good while this test object lives.
    LangTables Tables() const { return {&install.dicts[0]}; }
    std::string Localized(const std::string& code) {
        Speak(code);
        std::string out;
        EXPECT_TRUE(loc.Localize(Tables(), out)) << code;
        return out;
    }
};

// The table has 安裝 for zh-CN but 安装 for plain zh, so the zh-SG row shows that an unknown region
// falls back to the bare language and not to another region.
TEST_F(Localizator, BestMatchForDeviceCodes) {
    const struct {
        const char* device;
        const char* text;
    } rows[] = {
        {"ru", "Установить"},          // exact
        {"pt-BR", "Instalar"},         // language without region
        {"zh-TW-#Hant", "安裝"},       // language and region of a three-part code
        {"zh-SG", "安装"},             // a region the table lacks: the language
        {"es-419", "Instalar"},
        {"zh-CN", "安裝"},             // the table's own (traditional) entry for zh-CN
        {"nb-NO", "Installer"},
        {"no-NO", "Installer"},        // alias group (nb, no)
        {"iw", "להתקין"},              // alias group (he, iw)
        {"iw-IL", "להתקין"},
        {"in-ID", "Install"},          // alias group (id, in) finds id
        {"xx", "Install"},             // absent: English
        {"xx-YY", "Install"},
    };
    for (const auto& r : rows) EXPECT_EQ(Localized(r.device), r.text) << r.device;
}

TEST_F(Localizator, SimilarCodeTakesThePrefixInSortedOrderThenAliases) {
    const std::vector<std::string> all = loc.GetAllLangs(Tables());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // Both zh and zh-CN begin with z; the shorter one sorts first and is taken.
    EXPECT_EQ(loc.GetSimilarCode("z", false, all), "zh");
    EXPECT_EQ(loc.GetSimilarCode("zh-XX", false, all), "zh");
    // The flag switches the alias groups on: without it iw has no match, with it the search finds
    // he.
    EXPECT_EQ(loc.GetSimilarCode("iw", false, all), std::nullopt);
    EXPECT_EQ(loc.GetSimilarCode("iw", true, all), "he");
    EXPECT_EQ(loc.GetSimilarCode("qq", true, all), std::nullopt);
}

TEST_F(Localizator, EarlierTablesWinAndAbsentOnesAreSkipped) {
    const LangTable store{{"ru", "Маяк"}}, general{{"ru", "Смотритель маяка"}, {"en", "Lighthouse Keeper"}};
    std::string v;
    EXPECT_TRUE(loc.FindInDictList("ru", {nullptr, &store, &general}, v));
    EXPECT_EQ(v, "Маяк");
    EXPECT_TRUE(loc.FindInDictList("en", {&store, nullptr, &general}, v));
    EXPECT_EQ(v, "Lighthouse Keeper");
    EXPECT_FALSE(loc.FindInDictList("de", {&store, &general}, v));
    EXPECT_EQ(loc.GetAllLangs({&store, nullptr, &general}), (std::vector<std::string>{"en", "ru"}));
}

TEST_F(Localizator, EnglishFallbackThenAnyEnglishVariantThenFailure) {
    Speak("fr-FR");
    std::string v;
    const LangTable british{{"en-GB", "Colour"}, {"de", "Farbe"}};
    // Neither fr-FR, fr nor plain en exists here, so the code that begins with en is taken ahead
    // of de.
    EXPECT_TRUE(loc.Localize({&british}, v));
    EXPECT_EQ(v, "Colour");
    const LangTable german{{"de", "Farbe"}};
    EXPECT_FALSE(loc.Localize({&german}, v));
    // v still held Colour from the call above, so an empty string shows that a failed search
    // clears it.
    EXPECT_TRUE(v.empty());
    EXPECT_FALSE(loc.Localize({}, v));
}

TEST_F(Localizator, CurrentLangCodeJoinsTheLocaleWithDashes) {
    Speak("pt_BR");
    EXPECT_EQ(loc.CurrentLangCode(), "pt-BR");
}

class InstallLabel : public DeviceLanguage {
protected:
    engine::Engine engine;
};

TEST_F(InstallLabel, FillsItsTextWhenEnabledAndOnALanguageChange) {
    Speak("de-AT");
    auto* o = engine.GetWorld().CreateObject("Install");
    // Inactive while the components are added, so it is the later activation that fills the text;
    // de-AT then finds de.
    o->SetActive(false);
    auto* text = o->AddComponent<engine::Text>();
    auto* label = o->AddComponent<IndependentTranslationForInstall>();
    o->SetActive(true);
    EXPECT_EQ(text->text, "Installieren");  // the text of its own object when the scene names none
    Speak("ja");
    label->OnLocalizedCallback();
    EXPECT_EQ(text->text, "インストール");
    // The device still speaks ja, and with only de left there is no English to fall back on, so
    // the label shows its fixed text.
    label->dicts = {LangTable{{"de", "Installieren"}}};
    label->Translate("en");  // the argument is not used
    EXPECT_EQ(text->text, "not translated");
}

}  // namespace

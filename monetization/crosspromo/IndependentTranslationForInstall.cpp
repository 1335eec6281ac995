/*
 * Writes the word for "Install" into a label, picking it from a built-in table by the device's
 * language. The label is settled in OnCreated; after that both OnEnable and the language callback
 * run the same Translate, so the text is looked up again each time.
 */
#include "monetization/crosspromo/IndependentTranslationForInstall.h"

#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(IndependentTranslationForInstall, engine::Field("text", &IndependentTranslationForInstall::text),
             engine::Method("OnLocalizedCallback", &IndependentTranslationForInstall::OnLocalizedCallback));

IndependentTranslationForInstall::IndependentTranslationForInstall()
    : dicts{LangTable{
          {"en", "Install"},
          {"ar", "ثَبَّتَ"},
          {"hu", "Telepítés"},
          {"vi", "Cài đặt"},
          {"el", "Εγκατάσταση"},
          {"da", "Installer"},
          {"he", "להתקין"},
          {"id", "Install"},
          {"es", "Instalar"},
          {"it", "Installare"},
          {"ca", "Install"},
          {"zh", "安装"},
          {"zh-CN", "安裝"},
          {"zh-Hans", "安装"},
          {"zh-HK", "安裝"},
          {"zh-TW", "安裝"},
          {"zh-Hant", "安裝"},
          {"ko", "설치하다"},
          {"ms", "Pasang"},
          {"de", "Installieren"},
          {"nl", "Installeren"},
          {"nb", "Installer"},
          {"pl", "Zainstaluj"},
          {"pt", "Instalar"},
          {"ro", "Instalează"},
          {"ru", "Установить"},
          {"sk", "Inštalovať"},
          {"th", "ติดตั้ง"},
          {"tr", "Düzenlemek"},
          {"uk", "Установити"},
          {"fi", "Asenna"},
          {"fr", "Installer"},
          {"hi", "स्थापित करना"},
          {"hr", "Instaliraj"},
          {"cs", "Nainstalovat"},
          {"sv", "Installera"},
          {"ja", "インストール"},
      }} {}

// A Text set in the scene wins; the one on the same object is only the fallback.
void IndependentTranslationForInstall::OnCreated() {
    if (!text) text = GetComponent<engine::Text>();
}

void IndependentTranslationForInstall::OnEnable() { Translate({}); }

void IndependentTranslationForInstall::OnLocalizedCallback() { Translate({}); }

// Without a label nothing happens. A failed lookup shows "not translated" rather than leaving the
// old text.
void IndependentTranslationForInstall::Translate(const std::string& /*langCode*/) {
    if (!text) return;
    LangTables tables;
    // The loop must bind by reference: the pointers have to lead to the tables in dicts, not to
    // copies that end with each pass.
    for (const LangTable& t : dicts) tables.push_back(&t);
    std::string localized;
    text->text = _localizator.Localize(tables, localized) ? localized : "not translated";
}

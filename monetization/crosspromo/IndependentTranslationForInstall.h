#pragma once
// A label that says "Install" in the device's language, without the game's localisation tables.
#include "engine/ui/Text.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"

#include <string>
#include <vector>

class IndependentTranslationForInstall : public engine::Component {
public:
    IndependentTranslationForInstall();

    CrossPromoLocalizator _localizator;
    engine::Text* text = nullptr;   // the label to fill; set in the scene, else the Text on the same object
    std::vector<LangTable> dicts;   // the install word per language code; one table, built at construction

    void OnCreated() override;
    void OnEnable() override;
    // Bound in the scenes to a language-changed notification.
    void OnLocalizedCallback();
    // The argument is not used: the device's language decides.
    void Translate(const std::string& langCode);
};

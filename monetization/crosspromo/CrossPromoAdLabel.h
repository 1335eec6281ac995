#pragma once
// The badge that marks a house window as an ad ("AD", "РЕКЛАМА"), in the device's language without the game's
// localisation tables, as the house's other window texts are.
#include "engine/ui/Text.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"

class CrossPromoAdLabel : public engine::Component {
public:
    engine::Text* text = nullptr;  // the badge's label; the Text on the same object unless set; scene

    CrossPromoLocalizator _localizator;

    void OnEnable() override;
    // The word in the device's language ("AD" where the table has none).
    std::string Word() const;
};

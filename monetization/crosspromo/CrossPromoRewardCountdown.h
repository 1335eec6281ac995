#pragma once
// The line of a rewarded house window that says a reward follows and when: "Reward in 7 s" while the bar fills,
// then "Reward earned" as its close button comes. It reads the window's bar and its time to fill, and
// speaks the device's language without the game's localisation tables, as the house's other window texts do.
#include "engine/ui/Text.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"

#include <string>

class CrossPromoAdsWindowFullScreen;

class CrossPromoRewardCountdown : public engine::Component {
public:
    engine::Text* text = nullptr;                     // the line; the Text on the same object unless set; scene
    CrossPromoAdsWindowFullScreen* window = nullptr;  // the window above it, found on the first frame

    CrossPromoLocalizator _localizator;

    void Start() override;
    void Update() override;

    // The line for `secondsLeft` whole seconds (0 or less: earned), in the device's language.
    std::string Line(int secondsLeft) const;
};

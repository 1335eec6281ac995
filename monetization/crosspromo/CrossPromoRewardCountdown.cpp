/*
 * Each frame this turns how full the window's progress bar is into whole seconds left, and those
 * into a line in the device's language. Start finds the label and the window above it; Update does
 * nothing until label, window and bar all exist.
 */
#include "monetization/crosspromo/CrossPromoRewardCountdown.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "monetization/crosspromo/CrossPromoAdsWindowFullScreen.h"

#include <cmath>

HH_COMPONENT(CrossPromoRewardCountdown, engine::Field("text", &CrossPromoRewardCountdown::text));

namespace {

// "{0}" is the whole seconds left.
const LangTable REWARD_IN = {
    {"en", "Reward in {0} s"},        {"ru", "Награда через {0} с"},  {"uk", "Нагорода через {0} с"},
    {"de", "Belohnung in {0} s"},     {"fr", "Récompense dans {0} s"}, {"es", "Recompensa en {0} s"},
    {"pt", "Recompensa em {0} s"},    {"it", "Ricompensa tra {0} s"},  {"pl", "Nagroda za {0} s"},
    {"tr", "Ödül {0} sn sonra"},
};
const LangTable REWARD_EARNED = {
    {"en", "Reward earned"},       {"ru", "Награда получена"},    {"uk", "Нагороду отримано"},
    {"de", "Belohnung erhalten"},  {"fr", "Récompense obtenue"},  {"es", "Recompensa obtenida"},
    {"pt", "Recompensa obtida"},   {"it", "Ricompensa ottenuta"}, {"pl", "Nagroda zdobyta"},
    {"tr", "Ödül kazanıldı"},
};

}  // namespace

void CrossPromoRewardCountdown::Start() {
    if (!text) text = GetComponent<engine::Text>();
    window = Object().GetComponentInParent<CrossPromoAdsWindowFullScreen>(true);
}

void CrossPromoRewardCountdown::Update() {
    if (!text || !window || !window->_progressBar) return;
    // The small subtraction absorbs float rounding before the rounding up: a bar at 0.3 of 10 s
    // may give 7.000001, which would otherwise show 8. A full bar gives 0, the earned line.
    const float left = (1 - window->_progressBar->fillAmount) * window->ProgressTime();
    text->text = Line(static_cast<int>(std::ceil(left - 1e-3f)));
}

std::string CrossPromoRewardCountdown::Line(int secondsLeft) const {
    std::string line;
    // With no text found, the bare placeholder still shows the number.
    if (!_localizator.Localize({secondsLeft > 0 ? &REWARD_IN : &REWARD_EARNED}, line)) line = secondsLeft > 0 ? "{0}" : "";
    if (const auto at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(secondsLeft));
    return line;
}

/*
 * Writes the ad badge's word into its label whenever the component is enabled, choosing it from a
 * built-in table by language and falling back to "AD" when no entry fits.
 */
#include "monetization/crosspromo/CrossPromoAdLabel.h"

#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(CrossPromoAdLabel, engine::Field("text", &CrossPromoAdLabel::text));

namespace {
const LangTable AD_WORD = {
    {"en", "AD"},      {"ru", "РЕКЛАМА"}, {"uk", "РЕКЛАМА"}, {"de", "ANZEIGE"}, {"fr", "PUB"},
    {"es", "ANUNCIO"}, {"pt", "ANÚNCIO"}, {"it", "ANNUNCIO"}, {"pl", "REKLAMA"}, {"tr", "REKLAM"},
};
}  // namespace

void CrossPromoAdLabel::OnEnable() {
    // A label assigned in the scene wins over the lookup.
    if (!text) text = GetComponent<engine::Text>();
    if (text) text->text = Word();
}

std::string CrossPromoAdLabel::Word() const {
    std::string word;
    return _localizator.Localize({&AD_WORD}, word) ? word : "AD";
}

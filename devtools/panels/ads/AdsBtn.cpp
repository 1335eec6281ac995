/*
 * Shows one implementation's id on a copied button and passes each tap, with the format and id
 * kept by Init, to the callback given there. Before Init a tap does nothing.
 */
#include "devtools/panels/ads/AdsBtn.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads {

HH_COMPONENT(AdsBtn, engine::LookedUpField("_text"), engine::LookedUpField("_image"),
             engine::Method("OnClick", &AdsBtn::OnClick));

void AdsBtn::Init(AdsType adsType, const std::string& implId,
                  std::function<void(AdsType, const std::string&)> onClick) {
    if (!_text) _text = Object().GetComponentInChildren<engine::Text>(true);
    if (!_image) _image = GetComponent<engine::Image>();
    if (_text) _text->text = implId;
    _adsType = adsType;
    _implId = implId;
    _onClick = std::move(onClick);
    // A second Init must not add a second listener, or one tap would run the action twice. The
    // listener looks up _onClick at tap time, so a later Init still replaces the action.
    if (!listening)
        if (auto* button = GetComponent<engine::Button>()) {
            button->listeners.push_back([this] { OnClick(); });
            listening = true;
        }
}

void AdsBtn::SetColor(engine::Color clr) {
    if (_image) _image->color = clr;
}

engine::Color AdsBtn::CurrentColor() const { return _image ? _image->color : engine::Color::White(); }

void AdsBtn::SetNotAvailable() {
    if (_text) _text->text = _implId + ": not available";
}

void AdsBtn::OnClick() {
    if (_onClick) _onClick(_adsType, _implId);
}

}  // namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads

#pragma once
// One button of the ads panel: an implementation and a format; a tap asks the panel to act on that pair, and its
// background shows the pair's state.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "monetization/ads/AdsType.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Text;
}

namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads {

class AdsBtn : public engine::Component {
public:
    using AdsType = Kesto_common::AdsService::AdsType;

    // Labels the button with the implementation's id and keeps the pair and the action.
    void Init(AdsType adsType, const std::string& implId, std::function<void(AdsType, const std::string&)> onClick);
    void SetColor(engine::Color clr);
    // The implementation does not serve the format: the label says so ("EngineAds: not available").
    void SetNotAvailable();
    void OnClick();

    AdsType Type() const { return _adsType; }
    const std::string& ImplId() const { return _implId; }
    engine::Color CurrentColor() const;

private:
    engine::Text* _text = nullptr;    // the label: the first text on the object or below it
    engine::Image* _image = nullptr;  // the background: the image on the object
    std::function<void(AdsType, const std::string&)> _onClick;
    AdsType _adsType = AdsType::Unknown;
    std::string _implId;
    bool listening = false;
};

}  // namespace KestoSubmodules::KestoCommon::Cheats::Panels::Ads

#pragma once
// Moves a house banner inward by the height of the system's unsafe strip at its edge (a notch, a status bar).
#include "engine/ui/RectTransform.h"
#include "monetization/ads/Align.h"
#include "monetization/ads/CanvasInfo.h"

class CrossPromoAdsBannerCorrectToSaveArea : public engine::Component {
public:
    using Align = KestoSubmodules::KestoCommon::AdsService::Align;

    Align align = Align::Top;  // the screen edge the banner sits at: Top or Bottom; default Top
    CanvasInfo _canvasInfo;

    void Start() override;

private:
    engine::RectTransform* _rt = nullptr;
};

#pragma once
// The height of a house banner as the screen shows it.
#include "engine/core/Vector.h"
#include "monetization/ads/CanvasInfo.h"

class CrossPromoAdsBannerSize : public engine::Component {
public:
    float _bannerHeight = 0;  // canvas units; set in the scene
    CanvasInfo _canvasInfo;

    // (screen width, banner height) in screen pixels.
    engine::Vector2 GetBannerSize();
};

/*
 * Reports a banner's size in pixels: full screen width, and the scene's canvas height scaled up,
 * so 50 units at factor 2 give 100.
 */
#include "monetization/crosspromo/CrossPromoAdsBannerSize.h"

#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(CrossPromoAdsBannerSize, engine::Field("_bannerHeight", &CrossPromoAdsBannerSize::_bannerHeight));

engine::Vector2 CrossPromoAdsBannerSize::GetBannerSize() {
    _canvasInfo.Init(*this);
    return {static_cast<float>(engine::Screen::Width()), _bannerHeight * _canvasInfo.canvas2pixels()};
}

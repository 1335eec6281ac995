/*
 * Sizes and places banner windows by converting between canvas units and screen pixels. One
 * component reports how many pixels a banner covers; the other moves its own rectangle inside the
 * safe area once, when it starts. Both call Init on their CanvasInfo before asking it for a
 * factor.
 */
#include "monetization/crosspromo/CrossPromoAdsBannerSize.h"

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "monetization/crosspromo/CrossPromoAdsBannerCorrectToSaveArea.h"

HH_COMPONENT(CrossPromoAdsBannerSize, engine::Field("_bannerHeight", &CrossPromoAdsBannerSize::_bannerHeight));
HH_COMPONENT(CrossPromoAdsBannerCorrectToSaveArea, engine::Field("align", &CrossPromoAdsBannerCorrectToSaveArea::align));

namespace KestoSubmodules::KestoCommon::AdsService {
void ReadValue(const YAML::Node& n, Align& out, engine::LoadContext& ctx) {
    engine::ReadNamed(n, out, ctx, "alignment",
                      {{"None", Align::None}, {"Top", Align::Top}, {"Bottom", Align::Bottom}, {"Full", Align::Full},
                       {"FullScreen", Align::FullScreen}});
}
}  // namespace KestoSubmodules::KestoCommon::AdsService

engine::Vector2 CrossPromoAdsBannerSize::GetBannerSize() {
    _canvasInfo.Init(*this);
    // The screen width is already in pixels, so only the height is scaled: 150 units at a factor
    // of 2 give 300 pixels.
    return {static_cast<float>(engine::Screen::Width()), _bannerHeight * _canvasInfo.canvas2pixels()};
}

void CrossPromoAdsBannerCorrectToSaveArea::Start() {
    _canvasInfo.Init(*this);
    _rt = GetComponent<engine::RectTransform>();
    if (!_rt) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    const float p = _canvasInfo.pixels2canvas();
    switch (align) {
        case Align::Bottom: _rt->anchoredPosition = {0, safe.y * p}; return;
        case Align::Top:
            // The top inset is what remains above the safe area. With a height of 2400, y 100 and
            // a safe height of 2200 it is 100 pixels, which at 0.5 units per pixel moves the
            // banner by -50.
            _rt->anchoredPosition = {0, -(static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height)) * p};
            return;
        default: break;
    }
    const char* names[] = {"None", "Top", "Bottom", "Full", "FullScreen"};
    const int i = static_cast<int>(align);
    engine::Log::Error("Can't process value of allign '{0}'!", i >= 0 && i < 5 ? names[i] : std::to_string(i).c_str());
}

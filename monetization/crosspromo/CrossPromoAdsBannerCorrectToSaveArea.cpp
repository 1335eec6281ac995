/*
 * Shifts a banner once at start, by the unsafe strip at its edge converted from screen pixels to
 * canvas units. An object without a RectTransform is left alone, and an alignment other than Top
 * or Bottom is only logged.
 */
#include "monetization/crosspromo/CrossPromoAdsBannerCorrectToSaveArea.h"

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(CrossPromoAdsBannerCorrectToSaveArea,
             engine::Field("align", &CrossPromoAdsBannerCorrectToSaveArea::align));

void CrossPromoAdsBannerCorrectToSaveArea::Start() {
    _canvasInfo.Init(*this);
    _rt = GetComponent<engine::RectTransform>();
    if (!_rt) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    const float p = _canvasInfo.pixels2canvas();
    switch (align) {
        case Align::Bottom: _rt->anchoredPosition = {0, safe.y * p}; return;
        case Align::Top:
            // With height 2400, safe y 60 and safe height 2240, the strip is 100 pixels; at p =
            // 0.5 the banner moves down 50.
            _rt->anchoredPosition = {0, -(static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height)) * p};
            return;
        default: break;
    }
    const char* names[] = {"None", "Top", "Bottom", "Full", "FullScreen"};
    const int i = static_cast<int>(align);
    engine::Log::Error("Can't process value of allign '{0}'!", i >= 0 && i < 5 ? names[i] : std::to_string(i).c_str());
}

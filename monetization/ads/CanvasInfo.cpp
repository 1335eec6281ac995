/*
 * Derives both conversion factors from the scaler that Init finds and from the current screen
 * size, so a resize shows up at the next call. Before Init both factors are 0.
 */
#include "monetization/ads/CanvasInfo.h"

#include "engine/render/Screen.h"

#include <stdexcept>

using Mode = engine::CanvasScaler::ScreenMatchMode;

namespace {

float ScreenW() { return static_cast<float>(engine::Screen::Width()); }
float ScreenH() { return static_cast<float>(engine::Screen::Height()); }

// The canvas's own height in canvas units, as its scaler fits it to the screen.
float CanvasHeight(const engine::CanvasScaler& s) { return ScreenH() / s.ScaleFactor(ScreenW(), ScreenH()); }

}  // namespace

void CanvasInfo::Init(const engine::Component& component) {
    // The first scaler found is kept; further calls do nothing.
    if (IsInited()) return;
    canScl = component.Object().GetComponentInParent<engine::CanvasScaler>(true);
    if (!canScl) throw std::logic_error("You must have CanvasScaler in up of hierarchy!");
}

float CanvasInfo::pixels2canvas() const {
    if (!canScl) return 0;
    switch (canScl->screenMatchMode) {
        case Mode::MatchWidthOrHeight:
            // The weight is rounded to the nearer side: from 0.5 up the height decides. A
            // reference height of 1080 on a screen 2160 pixels high gives 0.5.
            return canScl->matchWidthOrHeight >= 0.5f ? canScl->referenceResolution.y / ScreenH()
                                                      : canScl->referenceResolution.x / ScreenW();
        case Mode::Expand:
        case Mode::Shrink: return CanvasHeight(*canScl) / ScreenH();
    }
    return 0;
}

float CanvasInfo::canvas2pixels() const {
    if (!canScl) return 0;
    switch (canScl->screenMatchMode) {
        case Mode::Expand:
        case Mode::Shrink: return ScreenH() / CanvasHeight(*canScl);
        case Mode::MatchWidthOrHeight:
            // Only weights of exactly 0 (width) or 1 (height) have a formula here; one in between
            // throws, though pixels2canvas accepts it.
            if (canScl->matchWidthOrHeight == 0) return ScreenW() / canScl->referenceResolution.x;
            if (canScl->matchWidthOrHeight == 1) return ScreenH() / canScl->referenceResolution.y;
            throw std::logic_error("Code an improved formule for CanvasInfo.canvas2pixels.");
    }
    return 0;
}

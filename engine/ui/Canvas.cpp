/*
 * Works out how many pixels a canvas unit covers and keeps the list of living canvases, which the
 * constructor and destructor maintain. Size divides the screen by that scale, so 1920x1080 against
 * a 1280x720 reference gives 1.5 and again 1280x720 units.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(float w, float h) const {
    // A reference side of zero or less counts as 1, so the divisions stay finite.
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    const float sx = w / rw, sy = h / rh;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps a 2x wider screen and a 2x taller one symmetric.
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // With sx 2, sy 1 and t 0.5 the result is 2^0.5, about 1.41, not 1.5.
            return std::pow(2.0f, std::log2(sx) * (1 - t) + std::log2(sy) * t);
        }
    }
    return 1;
}

namespace {
std::vector<Canvas*>& Existing() {
    // Built on first use, so it exists before the first canvas registers.
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() { Existing().push_back(this); }
Canvas::~Canvas() { std::erase(Existing(), this); }
const std::vector<Canvas*>& Canvas::All() { return Existing(); }

float Canvas::ScaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) : 1.0f;
}

Vector2 Canvas::Size() const {
    const float k = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / k, static_cast<float>(Screen::Height()) / k};
}

}  // namespace engine

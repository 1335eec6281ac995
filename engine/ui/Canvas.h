#pragma once
// A screen-space UI root drawn over the world; elements are its descendants with RectTransforms.
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;   // higher canvases draw (and take taps) above lower ones

    Canvas();
    ~Canvas() override;
    // Every canvas that exists, attached or not, so the UI finds them without searching the scene.
    static const std::vector<Canvas*>& All();

    // Canvas units per screen pixel come from the CanvasScaler on the same object (1 without one).
    float ScaleFactor() const;
    // Size of the canvas in canvas units.
    Vector2 Size() const;
};

// Fits the canvas to the screen from a reference resolution.
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    Vector2 referenceResolution{1280, 720};  // canvas units at which the design was made
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;         // 0 = match width, 1 = match height (log-space blend)

    // Screen pixels per canvas unit for a screen of the given size.
    float ScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine

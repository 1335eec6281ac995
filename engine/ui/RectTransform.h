#pragma once
// Placement of a UI element inside its parent's rectangle: anchors, pivot, anchored position and size.
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};  // fraction of the parent rect, (0, 0) bottom left
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};      // fraction of the own rect
    Vector2 anchoredPosition;       // canvas units, pivot relative to the anchor reference point
    Vector2 sizeDelta{100, 100};    // canvas units, size beyond the anchors' span

    // Lower-left / upper-right corners relative to the anchors (canvas units), as editors show them.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The element's rectangle in canvas units (origin bottom left of the canvas), from its parents' rects.
    Rect CanvasRect() const;
};

}  // namespace engine

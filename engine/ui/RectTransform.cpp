/*
 * Stores placement as anchored position, size and pivot, and derives the corner offsets from them
 * on demand. CanvasRect climbs to the topmost rect and places each one inside its parent's on the
 * way back; object scale plays no part in it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

// On one axis, position 10, size 100 and pivot 0.5 give a minimum of -40 and a maximum of 60.
Vector2 RectTransform::OffsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }
Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Read before the size changes, so the opposite corner stays put: moving the minimum from -40
    // to 0 with the maximum at 60 gives size 60 and position 30.
    const Vector2 max = OffsetMax();
    sizeDelta = {max.x - v.x, max.y - v.y};
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = OffsetMin();
    sizeDelta = {v.x - min.x, v.y - min.y};
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

Rect RectTransform::CanvasRect() const {
    Rect parentRect;
    const SceneObject* p = Object().Parent();
    const RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    if (prt) {
        parentRect = prt->CanvasRect();
    } else {
        // A parent without a RectTransform also ends the climb, and the element is then placed
        // against the whole canvas.
        const Canvas* canvas = p ? p->GetComponentInParent<Canvas>(true) : GetComponent<Canvas>();
        if (!canvas) canvas = GetComponent<Canvas>();
        const Vector2 size = canvas ? canvas->Size() : Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        parentRect = {0, 0, size.x, size.y};
    }
    if (GetComponent<Canvas>()) return parentRect;  // the canvas itself spans the screen
    const float ax0 = parentRect.x + parentRect.width * anchorMin.x, ay0 = parentRect.y + parentRect.height * anchorMin.y;
    const float ax1 = parentRect.x + parentRect.width * anchorMax.x, ay1 = parentRect.y + parentRect.height * anchorMax.y;
    const Vector2 omin = OffsetMin(), omax = OffsetMax();
    return {ax0 + omin.x, ay0 + omin.y, (ax1 + omax.x) - (ax0 + omin.x), (ay1 + omax.y) - (ay0 + omin.y)};
}

}  // namespace engine

/*
 * Places child rectangles in wrapping rows, in one pass over the children in their order. A
 * running x, y and row height carry the state from child to child, and the final values give the
 * content height. Inactive and dying children are skipped and leave no gap.
 */
#include "devtools/ui/CheatFlowLayout.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Kesto_common::Cheats {

HH_COMPONENT(CheatFlowLayout, engine::Field("spacing", &CheatFlowLayout::spacing),
             engine::Field("padding", &CheatFlowLayout::padding));

void CheatFlowLayout::Arrange() {
    const auto* own = GetComponent<engine::RectTransform>();
    if (!own) return;
    const float width = own->CanvasRect().width - 2 * padding;
    // With width 300, spacing 8 and children 140 by 40, the first two start at x 0 and 148; the
    // third would end at 436, so it wraps to y 48 and the content is 88 high without padding.
    float x = 0, y = 0, rowHeight = 0;
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
        engine::SceneObject* child = Object().Child(i);
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const bool fullRow = rect->sizeDelta.x <= 0;
        const float w = fullRow ? width : rect->sizeDelta.x;
        if (x > 0 && (fullRow || x + w > width)) {
            y += rowHeight + spacing.y;
            x = 0;
            rowHeight = 0;
        }
        // Anchored at the top left corner, so the row arithmetic is in plain canvas units.
        rect->anchorMin = {0, 1};
        rect->anchorMax = fullRow ? engine::Vector2{1, 1} : engine::Vector2{0, 1};
        rect->pivot = {0, 1};
        // The stretched anchors make this the parent's width less both paddings. With padding of 0
        // or more it stays at or below 0, so the next pass still sees a full row.
        if (fullRow) rect->sizeDelta.x = -2 * padding;
        rect->anchoredPosition = {padding + x, -(padding + y)};
        rowHeight = std::max(rowHeight, rect->sizeDelta.y);
        x = fullRow ? width + 1 : x + w + spacing.x;  // a full row closes itself
    }
    contentHeight = y + rowHeight + 2 * padding;
}

}  // namespace Kesto_common::Cheats

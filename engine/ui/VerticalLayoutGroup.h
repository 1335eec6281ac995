#pragma once
// Stacks the active children of its UI element from the top down, each below the one before with a gap, in sibling
// order; optionally makes its own height fit them. Children keep their own width, anchors and horizontal place.
#include "engine/scene/Component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
public:
    float spacing = 0;        // canvas units between two children; default 0
    float paddingTop = 0;     // canvas units above the first child; default 0
    float paddingBottom = 0;  // canvas units below the last child; default 0
    bool fitHeight = true;    // its own height becomes the stack's (children's anchors at the top); default true

    // Places the children now; the loop also does it after every frame's work, before drawing.
    void Rebuild();
    // The stack's height in canvas units: the children's heights, the gaps and the paddings.
    float ContentHeight() const;

    void LateUpdate() override { Rebuild(); }
    void OnEnable() override { Rebuild(); }
};

}  // namespace engine

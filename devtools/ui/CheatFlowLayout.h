#pragma once
// Lays the active children of a developer panel's list out like words of a text: left to right from the top left
// corner, wrapping to a new row when the next one does not fit; a child whose width is 0 or less takes a row of its
// own. Children are copied in at run time, so the layout follows them every frame.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace Kesto_common::Cheats {

class CheatFlowLayout : public engine::Component {
public:
    engine::Vector2 spacing{8, 8};  // canvas units between neighbours and between rows; default 8, 8
    float padding = 0;              // canvas units kept free along every edge; default 0

    void LateUpdate() override { Arrange(); }
    void Arrange();
    // The height the rows take (canvas units), padding included, as of the last arrangement.
    float ContentHeight() const { return contentHeight; }

private:
    float contentHeight = 0;
};

}  // namespace Kesto_common::Cheats

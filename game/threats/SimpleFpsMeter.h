#pragma once
// A frames-per-second label in the top left corner of the screen (a UI text on the same object draws it).
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

class SimpleFpsMeter : public engine::Component {
public:
    int _fps = 0;  // whole frames per second of the last frame

    // The label's place and size in screen pixels (origin top left) and its font size, for a screen width.
    static engine::Rect LabelRect(int screenWidth);
    static int LabelFontSize(int screenWidth);

    void Update() override;
    // The immediate-mode pass: puts the count into the label.
    void DrawLabel();
};

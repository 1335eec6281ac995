#pragma once
// UTF-8 UI text, aligned and wrapped inside its rect, in the body face (DejaVu Sans) or the display face (Old
// Standard, for titles and captions); both carry Latin and Cyrillic.
#include "engine/scene/Component.h"

#include <string>

namespace engine {

// The body face for buttons and running text, the display face for titles and captions.
enum class FontFace { Body, Display };

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
public:
    std::string text;                      // UTF-8
    int fontSize = 32;                     // canvas units
    Color color = Color::White();
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;                      // break lines at the rect's width
    bool bold = false;
    FontFace font = FontFace::Body;        // "Body" or "Display"; default Body
    bool raycastTarget = false;            // texts do not take taps unless asked
};

// Text drawn in the world (the keypad display); its size is in world units.
class WorldText : public Component {
public:
    std::string text;                      // UTF-8
    float characterSize = 0.3f;            // world units, line height
    Color color = Color::White();
    TextAlign alignment = TextAlign::MiddleCenter;
    int sortingOrder = 10;
};

}  // namespace engine

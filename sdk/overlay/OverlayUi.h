#pragma once
// Small builders for the stand-in SDKs' screens, made in code above the game: a canvas root kept alive across scene
// loads, stretched panels, texts and buttons, each a named object so that scripts can find and tap it.
#include "engine/core/Vector.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
class Button;
class Text;
}  // namespace engine

namespace sdk::overlay {

// Sorting orders: banners above the game, full-screen ads and forms above everything.
constexpr int BANNER_SORTING_ORDER = 900;
constexpr int FULL_SCREEN_SORTING_ORDER = 1000;

// A root canvas (1280x720 reference, matching width and height halfway, as the game's own canvases).
engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder, bool pixelUnits = false);
// A child filling the anchors' span of its parent (fractions, (0,0) bottom left), with a plain coloured image.
engine::SceneObject* MakePanel(engine::SceneObject* parent, const std::string& name, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Color color, bool takesTaps = true);
// A child of fixed size (canvas units) at an anchor, with a text.
engine::Text* MakeText(engine::SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                       engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A button of fixed size (canvas units) at an anchor, with a label; `onClick` runs on the main thread.
engine::Button* MakeButton(engine::SceneObject* parent, const std::string& name, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           std::function<void()> onClick);

}  // namespace sdk::overlay

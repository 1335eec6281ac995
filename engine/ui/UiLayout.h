#pragma once
// Where UI elements lie on the screen and which one takes a tap: top-level canvases in sorting order, their elements
// in hierarchy order, canvas groups' alpha and raycast flags accumulated from the canvas down.
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Button;

struct UiElement {
    SceneObject* object = nullptr;
    Rect screen;                  // pixels, origin top left
    float alpha = 1;              // product of the canvas groups above and on it
    bool blocksRaycasts = true;   // every group above lets taps through
    bool interactable = true;     // every group above is interactable
    float scale = 1;              // screen pixels per canvas unit, the element's and its parents' scales included
    float canvasScale = 1;        // screen pixels per canvas unit of the canvas alone
};

class UiLayout {
public:
    // Active top-level canvases, lowest sorting order first (ties in scene order, later above).
    static std::vector<Canvas*> Canvases(const World& world);
    // Active elements of a canvas (the canvas object first), in drawing order: parents below their children.
    static void Collect(const Canvas& canvas, std::vector<UiElement>& out);
    // The element of an object on an active canvas.
    static std::optional<UiElement> Find(const SceneObject& object);

    // The topmost raycast-target image or text under a screen point (pixels, origin top left), or nullptr.
    static SceneObject* HitTest(const World& world, Vector2 screen);
    // The button that takes a tap on the object: its own or its nearest parent's; nullptr when none.
    static Button* ButtonOf(const SceneObject& object);
    // Clicks the button that takes a tap on the object, if it and its groups are interactable; true when clicked.
    static bool Activate(const SceneObject& object);
};

}  // namespace engine

#pragma once
// A tappable UI element: runs its bindings when tapped while interactable; tints its image while pressed.
#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"

#include <functional>
#include <vector>

namespace engine {

class Button : public Component {
public:
    bool interactable = true;                    // false: taps stop here but do nothing; drawn in disabledColor
    std::vector<MethodBinding> onClick;          // scene bindings, in order
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};  // multiplies the image on its object while the pointer holds it
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // multiplies the image while not interactable

    // Code listeners, called after the bindings.
    std::vector<std::function<void()>> listeners;

    void Click();
};

// Multiplies the alpha of every UI element below it; can block taps to them.
class CanvasGroup : public Component {
public:
    float alpha = 1;              // 0..1
    bool blocksRaycasts = true;   // false: elements below take no taps
    bool interactable = true;     // false: buttons below do not react
};

}  // namespace engine

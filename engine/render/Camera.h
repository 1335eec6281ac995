#pragma once
// An orthographic camera looking along +z: its size is half the view height in world units.
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 2.5f;      // world units, half the view height
    float zoom = 1;                     // magnification of what the camera shows (2 = half the size); default 1
    Rect viewport{0, 0, 1, 1};          // normalised part of the screen it draws into (origin bottom left)
    Color backgroundColor{0.08f, 0.086f, 0.1f, 1};  // fills what no sprite covers

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static Camera* Main();

    // Cameras keep a list of the enabled ones, so Main() costs nothing per frame.
    void OnEnable() override;
    void OnDisable() override;

    Rect PixelRect() const;             // pixels of the screen it draws into, origin bottom left
    float Aspect() const;               // pixel width / height
    float PixelsPerUnit() const;
    float HalfHeight() const;           // world units shown above the centre: orthographicSize / zoom

    // Viewport: (0, 0) bottom left to (1, 1) top right; z is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Screen: pixels, origin top left (as pointer positions are).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace engine

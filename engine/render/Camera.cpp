/*
 * Keeps the list of enabled cameras that the main one is picked from, and converts points between
 * world, viewport and screen pixels. The screen conversions go through the viewport ones. All of
 * them work from the pixel rectangle and half height computed anew at each call, so a changed
 * zoom, viewport or window size counts at once.
 */
#include "engine/render/Camera.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

#include <vector>

namespace engine {

HH_COMPONENT(Camera, Field("orthographicSize", &Camera::orthographicSize), Field("zoom", &Camera::zoom),
             Field("backgroundColor", &Camera::backgroundColor));

namespace {
// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

// Must undo OnEnable: the list holds bare pointers, and Main() would go on returning a camera left
// in it.
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras())
        if (c->Object().tag == "MainCamera") return c;
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // A rectangle without height counts as square, which avoids dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::HalfHeight() const { return zoom > 0 ? orthographicSize / zoom : orthographicSize; }

// With the defaults on a screen 720 high: 720 / (2 * 2.5) = 144; zoom 2 halves the half height and
// gives 288.
float Camera::PixelsPerUnit() const {
    const Rect r = PixelRect();
    return HalfHeight() > 0 ? r.height / (2 * HalfHeight()) : 1.0f;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = GetTransform().Position();
    const float halfH = HalfHeight(), halfW = halfH * Aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 c = GetTransform().Position();
    const float halfH = HalfHeight(), halfW = halfH * Aspect();
    return {(w.x - c.x) / (2 * halfW) + 0.5f, (w.y - c.y) / (2 * halfH) + 0.5f, w.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 s) const {
    const Rect r = PixelRect();
    // Pointer y runs down but PixelRect runs up, so y is flipped: 100 on a screen 720 high becomes
    // 620.
    const float fromBottom = static_cast<float>(Screen::Height()) - s.y;
    return ViewportToWorldPoint({(s.x - r.x) / r.width, (fromBottom - r.y) / r.height, 0});
}

Vector2 Camera::WorldToScreenPoint(Vector3 w) const {
    const Rect r = PixelRect();
    const Vector3 v = WorldToViewportPoint(w);
    return {r.x + v.x * r.width, static_cast<float>(Screen::Height()) - (r.y + v.y * r.height)};
}

}  // namespace engine

/*
 * Start finds the camera and fits it once. After that each view's Update asks IsCurrent first, so
 * only the view under the camera sets the shared zoom and places its buttons. Without a camera
 * nothing is fitted or placed.
 */
#include "game/house/ScreenMoverController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

#include <algorithm>

HH_COMPONENT(ScreenMoverController, engine::Field("backButton", &ScreenMoverController::backButton),
             engine::Field("hintButton", &ScreenMoverController::hintButton));

namespace {
// Viewport corners of the buttons, one unit in front of the camera.
constexpr engine::Vector3 BACK_AT{0.1f, 0.8f, 1.0f};
constexpr engine::Vector3 HINT_AT{0.8f, 0.8f, 1.0f};
}  // namespace

// A 4:3 screen gives 1.333 / 1.778 = 0.75; a 21:9 screen gives 1.31, which is capped at 1.
float ScreenMoverController::FitScale(float r) { return std::min(1.0f, r / DESIGN_RATIO); }

bool ScreenMoverController::IsCurrent(const engine::SceneObject& view) {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    const engine::Vector3 c = cam->GetTransform().Position();
    const engine::Vector3 v = view.transform.Position();
    // The floats are compared without tolerance, so whatever moves the camera must put it at
    // exactly this sum; a camera between two views is on neither.
    return c.x == v.x + 0.5f && c.y == v.y;
}

void ScreenMoverController::Start() {
    if (engine::SceneObject* o = engine::FindObject("MainCamera")) mainCamera = o->GetComponent<engine::Camera>();
    if (backButton) backButton->transform.localScale = engine::Vector3::One();
    Fit();
}

void ScreenMoverController::Update() {
    if (!mainCamera || !IsCurrent(Object())) return;
    Fit();
    if (backButton) backButton->transform.SetPosition(mainCamera->ViewportToWorldPoint(BACK_AT));
    if (hintButton) hintButton->transform.SetPosition(mainCamera->ViewportToWorldPoint(HINT_AT));
}

void ScreenMoverController::Fit() {
    if (!mainCamera) return;
    const engine::Rect px = mainCamera->PixelRect();
    // A height of 0 must not be divided by; the ratio 1 used instead gives a zoom of 0.5625.
    mainCamera->zoom = FitScale(px.height > 0 ? px.width / px.height : 1.0f);
}

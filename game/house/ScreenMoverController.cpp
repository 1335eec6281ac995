#include "game/house/ScreenMoverController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

HH_COMPONENT(ScreenMoverController, engine::Field("backButton", &ScreenMoverController::backButton),
             engine::Field("hintButton", &ScreenMoverController::hintButton));

namespace {
// Viewport corners of the buttons, one unit in front of the camera.
constexpr engine::Vector3 BACK_AT{0.1f, 0.8f, 1.0f};
constexpr engine::Vector3 HINT_AT{0.8f, 0.8f, 1.0f};
}  // namespace

float ScreenMoverController::FitScale(float r) {
    if (r <= 1.18f) return 0.85f;
    if (r <= 1.35f) return 0.8f;
    if (r <= 1.6f) return 0.9f;
    if (r <= 1.8f) return 1.0f;
    return 1.2f;
}

bool ScreenMoverController::IsCurrent(const engine::SceneObject& view) {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    const engine::Vector3 c = cam->GetTransform().Position();
    const engine::Vector3 v = view.transform.Position();
    return c.x == v.x + 0.5f && c.y == v.y;
}

void ScreenMoverController::Start() {
    if (engine::SceneObject* o = engine::FindObject("MainCamera")) mainCamera = o->GetComponent<engine::Camera>();
    if (mainCamera) {
        const engine::Rect px = mainCamera->PixelRect();
        const float s = FitScale(px.height > 0 ? px.width / px.height : 1.0f);
        GetTransform().localScale = {s, s, 1};
    }
    if (backButton) backButton->transform.localScale = engine::Vector3::One();
}

void ScreenMoverController::Update() {
    if (!mainCamera || !IsCurrent(Object())) return;
    if (backButton) backButton->transform.SetPosition(mainCamera->ViewportToWorldPoint(BACK_AT));
    if (hintButton) hintButton->transform.SetPosition(mainCamera->ViewportToWorldPoint(HINT_AT));
}

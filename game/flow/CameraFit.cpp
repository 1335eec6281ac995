#include "game/flow/CameraFit.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/house/ScreenMoverController.h"

HH_COMPONENT(CameraFit);

void CameraFit::Start() { Fit(); }

// A resized window is fitted again on the next frame.
void CameraFit::Update() { Fit(); }

void CameraFit::Fit() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Rect px = camera->PixelRect();
    camera->zoom = ScreenMoverController::FitScale(px.height > 0 ? px.width / px.height : 1.0f);
}

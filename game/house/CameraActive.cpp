#include "game/house/CameraActive.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/flow/HintController.h"

HH_COMPONENT(CameraActive, engine::Field("camera", &CameraActive::camera));

void CameraActive::OnTap() {
    if (!camera) return;
    camera->SetActive(true);
    // The view's last line would show through the close-up.
    if (HintController::instance) HintController::instance->Clear();
}

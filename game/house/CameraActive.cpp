#include "game/house/CameraActive.h"

#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(CameraActive, engine::Field("camera", &CameraActive::camera));

void CameraActive::OnTap() {
    if (camera) camera->SetActive(true);
}

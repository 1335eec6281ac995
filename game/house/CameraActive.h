#pragma once
// Opens a close-up overlay over the current view when tapped.
#include "engine/scene/Component.h"

class CameraActive : public engine::Component {
public:
    engine::SceneObject* camera = nullptr;  // the close-up overlay to show

    void OnTap() override;
};

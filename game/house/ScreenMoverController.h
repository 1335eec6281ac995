#pragma once
// The frame of one view: fits the view to the screen's ratio and keeps its back and hint buttons in the top corners.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class ScreenMoverController : public engine::Component {
public:
    engine::Camera* mainCamera = nullptr;       // the camera of "MainCamera"; found on the first frame
    engine::SceneObject* backButton = nullptr;  // none: the view has no way back
    engine::SceneObject* hintButton = nullptr;  // none: the view offers no hint

    // View scale for a screen of ratio width / height (ranges exclusive below, inclusive above).
    static float FitScale(float ratio);
    // Is the camera standing on this view (at the view's x + 0.5 and y, exactly)?
    static bool IsCurrent(const engine::SceneObject& view);

    void Start() override;
    void Update() override;
};

#pragma once
// The frame of one view: fits the view to the screen's ratio and keeps its back and hint buttons in the top corners.
// The camera zooms to fit, the view keeps its world size: physics, stone places and pin steps are the same on every
// screen, and a resized window is fitted again on the next frame.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class ScreenMoverController : public engine::Component {
public:
    engine::Camera* mainCamera = nullptr;       // the camera of "MainCamera"; found on the first frame
    engine::SceneObject* backButton = nullptr;  // none: the view has no way back
    engine::SceneObject* hintButton = nullptr;  // none: the view offers no hint

    // Every view is drawn to show its 16:9 window (8.89 x 5 world units around the camera) whole.
    static constexpr float DESIGN_RATIO = 16.0f / 9.0f;

    // Camera zoom for a screen of ratio width / height: 1 from 16:9 up (wider screens see more of the view's
    // margin), smaller below so the window's whole width stays on screen.
    static float FitScale(float ratio);
    // Is the camera standing on this view (at the view's x + 0.5 and y, exactly)?
    static bool IsCurrent(const engine::SceneObject& view);

    void Start() override;
    void Update() override;

private:
    void Fit();
};

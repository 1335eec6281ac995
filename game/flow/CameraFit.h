#pragma once
// Keeps a full-screen scene picture (the menu's house, the dawn of the end) whole across its 16:9 window on every
// screen, as the house's views do: the camera on its object zooms out on screens narrower than 16:9 and stays as it
// is from 16:9 up, where wider screens see more of the picture's side margins.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class CameraFit : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    void Fit();
};

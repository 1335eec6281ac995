#pragma once
// Pins a world object, a child of an orthographic camera, to an edge or corner of that camera's view, whatever the
// screen's ratio.
#include "engine/render/Camera.h"
#include "monetization/ads/AnchorId.h"

namespace Kesto_common::General::Scripts {

class WorldCameraAnchor : public engine::Component {
public:
    AnchorId _anchorId = AnchorId::TopLeft;  // where to pin; may change at run time; default TopLeft
    engine::Camera* _camera = nullptr;       // the orthographic camera the object sits under; set in the scene

    void OnCreated() override;
    void Update() override;

private:
    void Rebuild();

    engine::Transform* _transform = nullptr;
    engine::Vector3 _newPosition;
    float _screenRatio = 0;
    // No real screen has this ratio, so the first frame always places the object.
    float _lastScreenRatio = 15478;
    AnchorId _lastAnchorId = AnchorId::TopLeft;
};

}  // namespace Kesto_common::General::Scripts

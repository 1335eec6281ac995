/*
 * Places an object on a three by three grid over an orthographic camera's view. Each frame Update
 * compares the screen ratio and the chosen anchor with those of the frame before and calls Rebuild
 * only when one of them changed. Rebuild works out the local position from the camera's half
 * height and the ratio.
 */
#include "monetization/ads/WorldCameraAnchor.h"

#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

#include <cmath>

namespace Kesto_common::General::Scripts {

void ReadValue(const YAML::Node& n, AnchorId& out, engine::LoadContext& ctx) {
    using A = AnchorId;
    engine::ReadNamed(n, out, ctx, "anchor",
                      {{"TopLeft", A::TopLeft}, {"TopCenter", A::TopCenter}, {"TopRight", A::TopRight},
                       {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                       {"BottomLeft", A::BottomLeft}, {"BottomCenter", A::BottomCenter}, {"BottomRight", A::BottomRight}});
}

HH_COMPONENT(WorldCameraAnchor, engine::Field("_anchorId", &WorldCameraAnchor::_anchorId),
             engine::Field("_camera", &WorldCameraAnchor::_camera));

void WorldCameraAnchor::OnCreated() { _transform = &GetTransform(); }

void WorldCameraAnchor::Update() {
    _screenRatio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The tolerance keeps rounding noise in the ratio from causing a rebuild; the anchor is
    // compared exactly, so a change made at run time takes effect on the next Update.
    if (std::fabs(_screenRatio - _lastScreenRatio) > 0.001f || _anchorId != _lastAnchorId) Rebuild();
    _lastScreenRatio = _screenRatio;
    _lastAnchorId = _anchorId;
}

void WorldCameraAnchor::Rebuild() {
    if (!_camera || !_transform) return;
    const float s = _camera->orthographicSize;
    const int id = static_cast<int>(_anchorId);
    // This relies on AnchorId being numbered 0 to 8, row by row. Id 5 gives row 1, column 2: with
    // s = 5 and ratio 2 that is x = 10, y = 0.
    const int row = id / 3, column = id % 3;  // rows top to bottom, columns left to right
    _newPosition.y = row == 0 ? s : row == 1 ? 0 : -s;
    _newPosition.x = column == 0 ? -s * _screenRatio : column == 1 ? 0 : s * _screenRatio;
    _newPosition.z = _transform->Position().z;
    _transform->localPosition = _newPosition;
}

}  // namespace Kesto_common::General::Scripts

#pragma once
// The wine rack in front of the cellar's steel door. While its blocker stands (until the map piece is taken) the
// rack hides the door and swallows the taps meant for it; once the blocker is gone the rack stands pushed aside,
// with the door and the light through the gap showing, from that frame on and at every later load.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

class WineRack : public engine::Component {
public:
    engine::SceneObject* blocker = nullptr;   // the collider that bars the door; hidden by the map piece
    engine::Vector3 aside;                     // local position of the rack once pushed aside (world units)
    engine::SceneObject* gapLight = nullptr;  // shown with the rack aside: the door's light through the gap
    bool movedAside = false;                   // the rack stands aside

    void Update() override;
};

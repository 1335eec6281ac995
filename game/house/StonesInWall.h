#pragma once
// The finished stone wall: shown at load only once the four stones were set ("Stones" = 2).
#include "engine/scene/Component.h"

class StonesInWall : public engine::Component {
public:
    void Start() override;
};

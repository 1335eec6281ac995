#pragma once
// Remembers that its object was tapped: writes the object's name = 1.
#include "engine/scene/Component.h"

class SavePickedObject : public engine::Component {
public:
    void OnTap() override;
};

#pragma once
// A thing of a view that can be looked at but not used (the bed, a portrait, the rack in front of a door): a tap
// puts a short line about it on the fading hint line, so that no tap in a room goes unanswered.
#include "engine/scene/Component.h"

#include <string>

class Remark : public engine::Component {
public:
    std::string key;  // name of the line in the localisation tables; set in the scene

    void OnTap() override;
};

#pragma once
// Marks a mechanism part item (object "Taho") with its own entry, "Taho1".."Taho3", and restores it at load.
#include "engine/scene/Component.h"

#include <string>

class TahoObjects : public engine::Component {
public:
    std::string tahoObjects;  // the part's entry name, "Taho1", "Taho2" or "Taho3"; default ""

    void Start() override;
};

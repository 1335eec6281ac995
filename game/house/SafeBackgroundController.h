#pragma once
// The safe's picture: shows it open once the map piece inside has been taken (or when the circuit opens it).
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

class SafeBackgroundController : public engine::Component {
public:
    std::shared_ptr<engine::Picture> openSafeSprite;  // picture of the open safe

    void OpenSafe();
    void Start() override;
};

#pragma once
// A tester's button that opens Admob's ad inspector; it needs a button on its own object.
#include "engine/scene/Component.h"

class OpenAdInspectorButton : public engine::Component {
public:
    void Start() override;
    void OnClick();
};

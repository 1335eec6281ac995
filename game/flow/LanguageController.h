#pragma once
// Sets a scene's texts to the device language on its first frame: Russian on a Russian device, English otherwise.
#include "engine/scene/Component.h"

class LanguageController : public engine::Component {
public:
    void ChangeLang();

    void Start() override { ChangeLang(); }
};

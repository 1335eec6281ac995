#pragma once
// Mutes the audio source on its own object at scene start when the player switched the sound off.
#include "engine/scene/Component.h"

class SoundController : public engine::Component {
public:
    void Start() override;
};

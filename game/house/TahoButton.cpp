/*
 * Each tap plays the object's sound and turns the needle by 5 degrees, which TahoArrow's creep of
 * 0.25 takes back in 20 frames.
 */
#include "game/house/TahoButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

void TahoButton::OnTap() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (arrowTransform) arrowTransform->transform.Rotate(PUMP_TURN);
}

HH_COMPONENT(TahoButton, engine::Field("arrowTransform", &TahoButton::arrowTransform));

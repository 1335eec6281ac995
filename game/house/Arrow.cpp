#include "game/house/Arrow.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/Clock.h"

void Arrow::OnTap() {
    if (auto* tick = GetComponent<engine::AudioSource>()) tick->Play();
    GetTransform().Rotate(TAP_TURN);
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
    go = &other.Object();
    if (clock && go->name == Object().name) clock->Stay();
}

void Arrow::OnTriggerExit2D(engine::Collider2D&) {
    // Judged by the last object that entered, not by the one leaving: a hand sweeping over its mark and the
    // other hand's mark in one go still counts only its own.
    if (clock && go && go->name == Object().name) clock->Exit();
}

HH_COMPONENT(Arrow, engine::Field("clock", &Arrow::clock), engine::Field("go", &Arrow::go));

#include "game/house/ElectroPart.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/ElectroManager.h"

#include <cmath>

bool ElectroPart::AtRightAngle() const {
    // Quarter turns stay exact in the transform, so the whole-degree reading is the angle itself.
    return static_cast<int>(std::lround(GetTransform().LocalRotation())) == goodStay;
}

void ElectroPart::Start() {
    if (partFixed) return;
    r = 90.0f * static_cast<float>(engine::Random::Range(0, 4));
    GetTransform().SetLocalRotation(r);
    if (AtRightAngle()) {
        if (manager) ++manager->part;
        correctPosition = true;
    }
}

void ElectroPart::OnTap() {
    // A turning tile clicks round; a fixed one answers with the dull knock of its own source and stays.
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (partFixed) return;
    GetTransform().Rotate(TAP_TURN);
    if (AtRightAngle()) {
        if (manager) ++manager->part;
        correctPosition = true;
        SetEnabled(false);
    } else if (correctPosition) {
        if (manager) --manager->part;
        correctPosition = false;
    }
}

HH_COMPONENT(ElectroPart, engine::Field("manager", &ElectroPart::manager), engine::Field("goodStay", &ElectroPart::goodStay),
             engine::Field("partFixed", &ElectroPart::partFixed),
             engine::Field("correctPosition", &ElectroPart::correctPosition), engine::Field("r", &ElectroPart::r));

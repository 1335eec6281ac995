/*
 * Sets the growl's volume every frame instead of stopping its source, silencing it whenever this
 * object is not the current screen.
 */
#include "game/threats/MonsterSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/ScreenMoverController.h"

HH_COMPONENT(MonsterSoundController, engine::Field("monsterObject", &MonsterSoundController::monsterObject));

void MonsterSoundController::Update() {
    engine::AudioSource* growl = monsterObject ? monsterObject->GetComponent<engine::AudioSource>() : nullptr;
    if (ScreenMoverController::IsCurrent(Object())) {
        // A current object with another name leaves the volume untouched. Sound equal to 1 means
        // muted.
        if (Name() == "Room5Start" && growl) growl->volume = engine::Prefs::GetInt("Sound") == 1 ? 0.0f : 1.0f;
        return;
    }
    if (growl) growl->volume = 0;
}

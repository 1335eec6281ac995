/*
 * Reads the stored sound setting once, on Start; a change made later in the same scene is not
 * picked up here.
 */
#include "game/flow/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/Progress.h"

HH_COMPONENT(SoundController);

void SoundController::Start() {
    if (engine::Prefs::GetInt(Progress::SOUND) != 1) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->volume = 0;
}

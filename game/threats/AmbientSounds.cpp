/*
 * Counts a random gap down while the room is current and plays one random source each time it runs
 * out, drawing gaps and picks from one private generator.
 */
#include "game/threats/AmbientSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/flow/Progress.h"
#include "game/house/ScreenMoverController.h"

#include <algorithm>
#include <functional>
#include <string>

HH_COMPONENT(AmbientSounds, engine::Field("sounds", &AmbientSounds::sounds),
             engine::Field("minSeconds", &AmbientSounds::minSeconds),
             engine::Field("maxSeconds", &AmbientSounds::maxSeconds));

void AmbientSounds::Start() {
    // A copy of the loop's source gives this run's seed without taking a number from it.
    std::mt19937_64 loop = engine::Random::Generator();
    // Mixing in the object's name gives rooms that start from the same loop state different
    // sequences.
    random.seed(static_cast<unsigned>(loop() ^ std::hash<std::string>{}(Name())));
}

float AmbientSounds::NextGap() {
    // Negative or swapped limits still give low <= high, which the distribution requires: a
    // minimum of 18 with a maximum of 7 gives 7..7.
    const float low = std::max(0.0f, std::min(minSeconds, maxSeconds));
    const float high = std::max(low, maxSeconds);
    return std::uniform_real_distribution<float>(low, high)(random);
}

void AmbientSounds::Update() {
    if (sounds.empty() || !ScreenMoverController::IsCurrent(Object())) {
        remaining = -1;
        return;
    }
    if (remaining < 0) remaining = NextGap();
    remaining -= engine::Time::DeltaTime();
    if (remaining > 0) return;
    // Gap and pick are both drawn before the sound setting is checked, so muting does not shift
    // the random sequence.
    remaining = NextGap();
    engine::AudioSource* pick = sounds[std::uniform_int_distribution<size_t>(0, sounds.size() - 1)(random)];
    if (pick && engine::Prefs::GetInt(Progress::SOUND) != 1) pick->Play();
}

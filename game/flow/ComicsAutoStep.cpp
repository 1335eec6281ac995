/*
 * Counts game time since the comic's step last changed and calls MakeStep when the pause runs out.
 */
#include "game/flow/ComicsAutoStep.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/flow/ComicsController.h"

HH_COMPONENT(ComicsAutoStep, engine::Field("comics", &ComicsAutoStep::comics),
             engine::Field("firstDelay", &ComicsAutoStep::firstDelay), engine::Field("interval", &ComicsAutoStep::interval));

void ComicsAutoStep::Update() {
    if (!comics) return;
    if (comics->step != seenStep) {
        seenStep = comics->step;
        elapsed = 0;
    }
    elapsed += engine::Time::DeltaTime();
    if (elapsed < (seenStep == 0 ? firstDelay : interval)) return;
    comics->MakeStep();
    seenStep = comics->step;
    // Past the last panel MakeStep leaves step unchanged; without this reset it would be called
    // every frame.
    elapsed = 0;
}

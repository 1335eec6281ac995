/*
 * Shows the scare picture once, records that in the preferences and closes it by timer.
 */
#include "game/threats/ScreamerController.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(ScreamerController, engine::Field("screamer", &ScreamerController::screamer),
             engine::Method("OpenScreemer", &ScreamerController::OpenScreemer),
             engine::Method("CloseScream", &ScreamerController::CloseScream));

namespace {
constexpr const char* SHOWN_ENTRY = "ScreamerShown";
}

void ScreamerController::OpenScreemer() {
    if (engine::Prefs::GetInt(SHOWN_ENTRY) != 0) return;
    if (screamer) screamer->SetActive(true);
    // Recorded before the timer ends, so a second call during the scare returns at the check
    // above.
    engine::Prefs::SetInt(SHOWN_ENTRY, 1);
    StartSequence(engine::After(SHOW_SECONDS, [this] { CloseScream(); }));
}

// Harmless to repeat: after an early close the timer only deactivates the picture again.
void ScreamerController::CloseScream() {
    if (screamer) screamer->SetActive(false);
}

/*
 * Polls a stored entry and plays a scare in timed steps: Start decides whether to arm, Update
 * waits for the value, and two delayed calls open and close the picture. OpenScreemer does not
 * look at armed but checks the shown entry itself, so a direct call also shows the scare only
 * once.
 */
#include "game/threats/ScreamerTrigger.h"

#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/ScreenMoverController.h"

HH_COMPONENT(ScreamerTrigger, engine::Field("screamer", &ScreamerTrigger::screamer),
             engine::Field("watchEntry", &ScreamerTrigger::watchEntry),
             engine::Field("watchValue", &ScreamerTrigger::watchValue),
             engine::Field("shownEntry", &ScreamerTrigger::shownEntry),
             engine::Field("delaySeconds", &ScreamerTrigger::delaySeconds),
             engine::Field("showSeconds", &ScreamerTrigger::showSeconds),
             engine::Method("OpenScreemer", &ScreamerTrigger::OpenScreemer),
             engine::Method("CloseScream", &ScreamerTrigger::CloseScream));

void ScreamerTrigger::Start() {
    armed = !shownEntry.empty() && !watchEntry.empty() && engine::Prefs::GetInt(shownEntry) == 0 &&
            engine::Prefs::GetInt(watchEntry) < watchValue;
}

void ScreamerTrigger::Update() {
    if (!armed || engine::Prefs::GetInt(watchEntry) != watchValue) return;
    // Disarmed before the room check, so a moment that comes in another view is used up.
    armed = false;
    if (!ScreenMoverController::IsCurrent(Object())) return;
    StartSequence(engine::After(delaySeconds, [this] { OpenScreemer(); }));
}

void ScreamerTrigger::OpenScreemer() {
    if (shownEntry.empty() || engine::Prefs::GetInt(shownEntry) != 0) return;
    if (screamer) screamer->SetActive(true);
    // Written on showing, not on closing, so leaving during the scare still counts as having seen
    // it.
    engine::Prefs::SetInt(shownEntry, 1);
    engine::Log::Info("Scare " + shownEntry);
    StartSequence(engine::After(showSeconds, [this] { CloseScream(); }));
}

void ScreamerTrigger::CloseScream() {
    if (screamer) screamer->SetActive(false);
}

#include "game/threats/MenuNotificationController.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/Progress.h"

using engine::Prefs;

HH_COMPONENT(MenuNotificationController, engine::Field("RateusWindow", &MenuNotificationController::RateusWindow),
             engine::Method("OpenRateWindow", &MenuNotificationController::OpenRateWindow),
             engine::Method("CloseRateWindow", &MenuNotificationController::CloseRateWindow));

void MenuNotificationController::Start() {
    // A run that starts before the house was ever entered stays quiet to its end, even on later menu visits.
    if (Prefs::GetInt(Progress::RATE_DONT_REMAIN) != 0 || rateShowed ||
        Prefs::GetInt(Progress::ALLOW_RATE_NEXT_LAUNCH) != 1) {
        rateShowed = true;
        return;
    }
    OpenRateWindow();
}

void MenuNotificationController::OpenRateWindow() {
    if (RateusWindow) RateusWindow->SetActive(true);
    rateShowed = true;
}

void MenuNotificationController::CloseRateWindow() {
    if (RateusWindow) RateusWindow->SetActive(false);
}

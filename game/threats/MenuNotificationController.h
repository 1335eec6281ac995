#pragma once
// The main menu's rating prompt: offered at most once a run, on the first menu visit after the player has been in
// the house, until the player rates the game or declines reminders.
#include "engine/scene/Component.h"

class MenuNotificationController : public engine::Component {
public:
    // The prompt was handled in this run of the app (shown, or found not due); lives until the app quits.
    inline static bool rateShowed = false;

    engine::SceneObject* RateusWindow = nullptr;  // the rating window, hidden in the scene

    void OpenRateWindow();
    void CloseRateWindow();

    void Start() override;
};

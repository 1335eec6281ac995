#pragma once
// A room's caption (on a view object): shown for three seconds on the first visit of the view in the stored
// language, remembered in the store under the caption text itself.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class TextTimerController;

class UIText : public engine::Component {
public:
    static constexpr double SWITCH_OFF_SECONDS = 3;  // game time after the first frame in the room

    engine::SceneObject* textUI = nullptr;   // the on-screen caption text object
    std::vector<std::string> languageText;   // the caption: [0] English, [1] Russian
    int language = 0;                        // the stored "Language", read on the first frame
    bool appeared = false;                   // this caption has been shown; default false
    bool specialEventBlocker = false;        // waits for an event (the floor rule clears it); default false

    void Start() override;
    void Update() override;

private:
    const std::string& Caption() const;
    bool IsOwnViewCurrent() const;
    TextTimerController* Timer();

    TextTimerController* timer = nullptr;
    bool switchOffStarted = false;
};

#pragma once
// One of the house's smaller scares, set off by a moment of play in its own room: when `watchEntry` turns to
// `watchValue` while the room is current, the scare picture shows `delaySeconds` later (the player has just got
// what they came for and has looked away), stays `showSeconds` and closes. It shows once per progress: `shownEntry`
// goes to 1 when it shows and is read back at every start. Entries only grow, so an entry already at or past
// `watchValue` when the room loads means the moment has passed, and a moment that came while another view was
// current is lost too: neither sets the scare off. It takes nothing from the player: the moment's own rule has
// already run when the scare starts.
#include "engine/scene/Component.h"

#include <string>

class ScreamerTrigger : public engine::Component {
public:
    engine::SceneObject* screamer = nullptr;  // the scare picture with its sound
    std::string watchEntry;                   // the store entry whose change sets the scare off
    int watchValue = 1;                       // the value that sets it off; default 1 (an item taken)
    std::string shownEntry;                   // 1 once this scare has shown
    float delaySeconds = 0.6f;                // game seconds from the moment to the scare; default 0.6
    float showSeconds = 2.4f;                 // game seconds the scare stays on screen; default 2.4

    // Is the scare waiting for its moment?
    bool Armed() const { return armed; }

    void Start() override;
    void Update() override;
    void OpenScreemer();
    void CloseScream();

private:
    bool armed = false;
};

#pragma once
// The base of every developer panel: the cheat service makes a panel from its template in "CheatPanels", injects
// it, opens it, and destroys it when another panel is opened. A panel's close button is bound to Close().
#include "engine/scene/Component.h"

namespace engine {
class Container;
}

namespace Kesto_common::Cheats::Panels {

class BaseCheatPanel : public engine::Component {
public:
    // The injection: a panel takes the services it shows from the container (an absent one leaves it empty).
    virtual void Construct(engine::Container* container) { (void)container; }

    void Open();
    void Close();
};

}  // namespace Kesto_common::Cheats::Panels

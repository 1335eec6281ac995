#pragma once
// One button of the developer tool bar: labelled with a panel id, it asks the cheat service to open that panel.
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace Kesto_common::Cheats {

class BtnCheatTool : public engine::Component {
public:
    // Labels the button, keeps the callback and shows the button.
    void Init(const std::string& cheatPanelId, std::function<void(const std::string&)> clickCallback);
    void OnClick();

    const std::string& CheatPanelId() const { return _cheatPanelId; }

private:
    engine::Text* _text = nullptr;  // the label: the first text on the object or below it
    std::string _cheatPanelId;
    std::function<void(const std::string&)> _clickCallback;
    bool listening = false;  // the button's tap listener is added once
};

}  // namespace Kesto_common::Cheats

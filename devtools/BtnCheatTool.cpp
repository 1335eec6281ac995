/*
 * Ties a button's tap to a callback that receives the panel id given to Init, which must run
 * first: until then a tap finds no callback and does nothing.
 */
#include "devtools/BtnCheatTool.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kesto_common::Cheats {

HH_COMPONENT(BtnCheatTool, engine::LookedUpField("_text"), engine::Method("OnClick", &BtnCheatTool::OnClick));

void BtnCheatTool::Init(const std::string& cheatPanelId, std::function<void(const std::string&)> clickCallback) {
    _cheatPanelId = cheatPanelId;
    _clickCallback = std::move(clickCallback);
    if (!_text) _text = Object().GetComponentInChildren<engine::Text>(true);
    if (_text) _text->text = cheatPanelId;
    if (!listening)
        if (auto* button = GetComponent<engine::Button>()) {
            // A second Init replaces the id and the callback but adds no listener, so one tap
            // still makes one call, with the newest values.
            button->listeners.push_back([this] { OnClick(); });
            listening = true;
        }
    Object().SetActive(true);
}

void BtnCheatTool::OnClick() {
    if (_clickCallback) _clickCallback(_cheatPanelId);
}

}  // namespace Kesto_common::Cheats

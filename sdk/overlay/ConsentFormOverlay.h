#pragma once
// What the player sees of the stand-in consent form: a privacy message above the game with its three choices
// (consent, do not consent, manage options); managing shows the purposes, each switched on or off, and a confirm.
// Drawn on the house's dialog board in the house's colours and faces, in the device's language.
// Objects: "ConsentForm" (root), "ConsentAgree", "ConsentDisagree", "ConsentManage", "ConsentManagePanel",
// "ConsentPurposeStorage", "ConsentPurposePersonalised", "ConsentConfirm".
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace sdk::overlay {

struct ConsentChoice {
    std::string kind;          // "consent", "no-consent" or "custom"
    bool storage = false;      // store and access information on the device
    bool personalised = false; // personalised ads
};

class ConsentFormOverlay : public engine::Component {
public:
    // Puts the form on screen (main thread); `onChoice` runs once, on the main thread, when the user has chosen.
    static ConsentFormOverlay* Create(std::function<void(const ConsentChoice&)> onChoice);

private:
    void Choose(const ConsentChoice& choice);
    void OpenManage();
    void Toggle(bool& purpose, engine::Text* label, const std::string& textName);

    std::function<void(const ConsentChoice&)> onChoice;
    ConsentChoice custom{"custom", true, false};
    engine::SceneObject* main = nullptr;
    engine::SceneObject* manage = nullptr;
    engine::Text* storageLabel = nullptr;
    engine::Text* personalisedLabel = nullptr;
};

}  // namespace sdk::overlay

#pragma once
// The window a cross-links list is shown in: opened by a button (the main menu's "More games"), closed by its own
// button or a tap beside it; while the list downloads, or when it could not, one of its notes says so.
#include "engine/scene/Component.h"
#include "monetization/crosspromo/links/CrossHeadController.h"

namespace KestoCrossLinks {

class CrossLinksWindow : public engine::Component {
public:
    engine::SceneObject* window = nullptr;        // what opens and closes; scene
    CrossHeadController* head = nullptr;          // the list in it; scene
    engine::SceneObject* loadingNote = nullptr;   // shown while the list downloads; may be absent; scene
    engine::SceneObject* failedNote = nullptr;    // shown when the list could not be had or holds no game; scene

    void Open();
    void Close();
    void Update() override;
};

}  // namespace KestoCrossLinks

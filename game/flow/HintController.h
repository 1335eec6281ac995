#pragma once
// The fading one-line hint over the view ("Closed", the mechanism messages): shown at full opacity, it fades out
// over about a hundred frames. Its first child holds the UI text; its own object carries the canvas group.
#include "engine/scene/Component.h"

#include <string>

class HintController : public engine::Component {
public:
    static constexpr float ALPHA_STEP = 0.01f;  // alpha per frame

    // The hint line of the current scene; null when the scene has none.
    inline static HintController* instance = nullptr;

    void ShowHint(std::string hintText);
    void RefreshHintState();
    // A tap that did nothing useful: the line, and the dull sound of the audio source on the own object.
    void Refuse(std::string hintText);
    // Takes the line away at once (a close-up opening over the view makes it stale).
    void Clear();

    void OnCreated() override { instance = this; }
    void Update() override;
    void OnDestroyed() override;
};

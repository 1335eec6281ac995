#pragma once
// Fades the canvas group on its own object by 0.1 of alpha per frame: out (state 1) or in (state 2), so a full fade
// takes ten frames. The comic's black covers and its texts are this behaviour under their own names.
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

class AlphaFadeController : public engine::Component {
public:
    static constexpr int IDLE = 0;
    static constexpr int FADING_OUT = 1;
    static constexpr int FADING_IN = 2;
    static constexpr float ALPHA_STEP = 0.1f;  // alpha per frame

    int hidingState = IDLE;  // 0 idle, 1 fading out, 2 fading in; default 0

    void ShowObject() { hidingState = FADING_IN; }
    void HideObject() { hidingState = FADING_OUT; }

    void Update() override;

private:
    engine::CanvasGroup* group = nullptr;
};

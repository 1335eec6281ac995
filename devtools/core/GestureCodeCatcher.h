#pragma once
// Watches every press and release of the pointer for the hidden stroke sequence of the build's settings; when the
// last ten strokes match it, the developer tools switch on or off.
#include "devtools/core/SwypeType.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Kesto_common::Cheats {
class CheatService;
}

namespace Kesto_common::Cheats::Core {

class GestureCodeCatcher : public engine::Component {
public:
    static constexpr size_t CODE_LENGTH = 10;

    // Takes the expected sequence from the settings.
    GestureCodeCatcher();

    void Construct(CheatService* cheatService) { _cheatService = cheatService; }
    // Switches the tools (a scene may bind it).
    void EnableCheats();

    void Start() override;
    void Update() override;

    // The stroke from the press point to `p` (screen pixels, y up), appended when recognised; None when not.
    SwypeType CatchCurrentSwype(engine::Vector2 p);
    void RemoveExtraSwype();
    void CompareGestureCode();

    const std::vector<SwypeType>& Swypes() const { return _swypes; }
    int MinSwypeDistance() const { return _minSwypeDistance; }
    void SetCodeSwypes(std::vector<SwypeType> code) { _codeSwypes = std::move(code); }

private:
    void Release(engine::Vector2 p);

    std::vector<SwypeType> _codeSwypes;  // the expected ten strokes, oldest first
    std::vector<SwypeType> _swypes;      // the latest strokes, at most ten, oldest first
    bool _lastPressedState = false;      // the pointer was down in the previous frame
    engine::Vector2 _lastMousePosition;  // screen pixels (y up) where the current press began
    int _minSwypeDistance = 0;           // pixels: a fifth of the screen's longer side, set on the first frame
    CheatService* _cheatService = nullptr;  // injected
};

}  // namespace Kesto_common::Cheats::Core

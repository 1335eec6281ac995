#pragma once
// A hidden button that switches the developer tools after six taps, on trusted devices only. On any other device
// it takes no taps at all, so the game under it answers them as if it were not there.
#include "engine/scene/Component.h"

namespace Kesto_common::Cheats {
class CheatService;
}

namespace Kesto_common::Cheats::Core {

class CheatBtnForTrustedDevice : public engine::Component {
public:
    static constexpr int CLICKS_MAX_COUNT = 5;

    void Construct(CheatService* cheatService) { _cheatService = cheatService; }

    void Start() override;
    // One tap on the button.
    void OnClick();

    bool IsSupported() const { return _isSupported; }
    int ClicksCount() const { return _clicksCount; }

private:
    CheatService* _cheatService = nullptr;  // injected
    int _clicksCount = 0;                   // taps since the last switch; no time limit
    bool _isSupported = false;              // this device is trusted; decided on the first frame
    bool listening = false;
};

}  // namespace Kesto_common::Cheats::Core

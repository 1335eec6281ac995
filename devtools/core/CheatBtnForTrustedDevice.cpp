/*
 * Counts taps on a trusted device and flips the cheat service's switch when there are enough;
 * Start must run first, as taps are ignored until it has checked the device.
 */
#include "devtools/core/CheatBtnForTrustedDevice.h"

#include "devtools/CheatService.h"
#include "devtools/core/TrustedDevicesData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Kesto_common::Cheats::Core {

HH_COMPONENT(CheatBtnForTrustedDevice, engine::Method("OnClick", &CheatBtnForTrustedDevice::OnClick));

void CheatBtnForTrustedDevice::Start() {
    _isSupported = TrustedDevicesData::IsThisDeviceTrusted();
    if (auto* image = GetComponent<engine::Image>()) image->raycastTarget = _isSupported;
    if (!listening)
        if (auto* button = GetComponent<engine::Button>()) {
            button->listeners.push_back([this] { OnClick(); });
            listening = true;
        }
}

void CheatBtnForTrustedDevice::OnClick() {
    if (!_isSupported) return;
    ++_clicksCount;
    // With a limit of 5 the sixth tap makes the count 6, which resets it and toggles, so switching
    // back takes six more.
    if (_clicksCount > CLICKS_MAX_COUNT) {
        _clicksCount = 0;
        if (_cheatService) _cheatService->Toggle();
    }
}

}  // namespace Kesto_common::Cheats::Core

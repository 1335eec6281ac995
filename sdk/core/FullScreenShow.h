#pragma once
// One showing of a stand-in full-screen ad, shared by the networks: the sandbox decides at the call (seeded) whether
// it fails to open, loses its close event or reports its reward late; the overlay plays it; its events are raised
// on the SDK's worker thread.
#include "sdk/overlay/FullScreenAdOverlay.h"
#include "sdk/sandbox/SandboxConfig.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

class SdkCore;

struct FullScreenEvents {  // each runs on the SDK's worker thread
    std::function<void()> opened;
    std::function<void(std::string message)> failedToShow;
    std::function<void()> rewarded;            // empty for formats without a reward
    std::function<void(bool watched)> closed;  // watched: the countdown had ended
};

// Main thread. Returns the overlay's link (nullptr inside when the show failed).
std::shared_ptr<overlay::FullScreenAdOverlay*> ShowFullScreen(const std::shared_ptr<SdkCore>& core,
                                                              const std::string& format, const FormatKnobs& knobs,
                                                              FullScreenEvents events);

}  // namespace sdk

#pragma once
// Admob's SDK-wide calls: the request configuration, the initialisation and the ad inspector. Every completion runs
// on the SDK's worker thread.
#include "sdk/admob/AdError.h"
#include "sdk/admob/RequestConfiguration.h"

#include <functional>
#include <map>
#include <string>

namespace sdk::admob {

// What the initialisation reports per adapter; the stand-in reports itself ready.
struct InitializationStatus {
    std::map<std::string, bool> adapterReady;
};

struct MobileAds {
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    // Completes once, after the sandbox's initialisation latency.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    // Shows the inspector over the game (main thread); the completion comes when the tester closes it.
    static void OpenAdInspector(std::function<void(AdErrorPtr)> onComplete);
};

}  // namespace sdk::admob

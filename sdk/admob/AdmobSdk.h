#pragma once
// The stand-in for Admob's ad SDK in this process: its worker thread, its sandbox knobs and seeded draws, its
// initialisation state and its app-state notifier. The SDK's static calls (MobileAds, the ad kinds' Load) reach
// the one made last that still lives.
#include "sdk/core/SdkCore.h"
#include "sdk/core/SdkEvent.h"
#include "sdk/admob/AppState.h"
#include "sdk/admob/RequestConfiguration.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace sdk::admob {

class AdmobSdk {
public:
    AdmobSdk(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs);
    ~AdmobSdk();
    AdmobSdk(const AdmobSdk&) = delete;
    AdmobSdk& operator=(const AdmobSdk&) = delete;

    static AdmobSdk* Current();

    const std::shared_ptr<SdkCore>& Core() const { return core; }
    // Stops the worker: no callback of this SDK runs afterwards.
    void Shutdown() { core->Shutdown(); }

    // The app went to the background or came back (main thread); the notifier reports it on the worker.
    void NotifyAppState(AppState state);
    SdkEvent<AppState>& AppStateChanged() { return appStateChanged; }

    bool Initialized() const { return initialized; }
    void MarkInitialized() { initialized = true; }
    int InitializeCalls() const { return initializeCalls; }
    void CountInitializeCall() { ++initializeCalls; }

    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration GetRequestConfiguration() const;

private:
    std::shared_ptr<SdkCore> core;
    SdkEvent<AppState> appStateChanged;
    std::atomic<bool> initialized{false};
    std::atomic<int> initializeCalls{0};
    mutable std::mutex configMutex;
    RequestConfiguration requestConfiguration;
    AdmobSdk* previous = nullptr;
};

}  // namespace sdk::admob

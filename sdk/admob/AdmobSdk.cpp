#include "sdk/admob/AdmobSdk.h"

namespace sdk::admob {

namespace {
AdmobSdk* current = nullptr;
}

AdmobSdk::AdmobSdk(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs)
    : core(std::make_shared<SdkCore>(work, "Admob", seed, std::move(knobs))), previous(current) {
    current = this;
}

AdmobSdk::~AdmobSdk() {
    // Comes first because posted jobs hold a raw pointer to this object, while the shared core may
    // outlive it.
    core->Shutdown();
    if (current == this) current = previous;
}

AdmobSdk* AdmobSdk::Current() { return current; }

void AdmobSdk::NotifyAppState(AppState state) {
    core->Post(0, [this, state] { appStateChanged.Invoke(state); });
}

void AdmobSdk::SetRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(configMutex);
    requestConfiguration = std::move(configuration);
}

RequestConfiguration AdmobSdk::GetRequestConfiguration() const {
    std::lock_guard lock(configMutex);
    return requestConfiguration;
}

}  // namespace sdk::admob

/*
 * Keeps the running SDK reachable through one global pointer: a new instance takes the place and
 * remembers the one before, and its destructor puts that one back.
 */
#include "sdk/yandex/YandexSdk.h"

#include "engine/log/Log.h"

namespace sdk::yandex {

namespace {
YandexSdk* current = nullptr;
}

YandexSdk::YandexSdk(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs)
    : core(std::make_shared<SdkCore>(work, "Yandex", seed, std::move(knobs))), previous(current) {
    current = this;
}

YandexSdk::~YandexSdk() {
    core->Shutdown();
    // An instance that is no longer current leaves the pointer alone.
    if (current == this) current = previous;
}

YandexSdk* YandexSdk::Current() { return current; }

void MobileAds::SetUserConsent(bool consent) {
    if (YandexSdk* sdk = YandexSdk::Current()) sdk->SetUserConsent(consent);
    else engine::Log::Error("Yandex SDK is not running: SetUserConsent ignored");
}

}  // namespace sdk::yandex

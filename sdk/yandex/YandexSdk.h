#pragma once
// The stand-in for the Yandex mobile ads SDK in this process: its worker thread, sandbox knobs, seeded draws and
// the user consent it was told. Ad objects made while it lives reach the one made last.
#include "sdk/core/SdkCore.h"

#include <atomic>
#include <memory>

namespace sdk::yandex {

class YandexSdk {
public:
    YandexSdk(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs);
    ~YandexSdk();
    YandexSdk(const YandexSdk&) = delete;
    YandexSdk& operator=(const YandexSdk&) = delete;

    static YandexSdk* Current();
    const std::shared_ptr<SdkCore>& Core() const { return core; }
    void Shutdown() { core->Shutdown(); }

    void SetUserConsent(bool consent) {
        userConsent = consent;
        ++consentCalls;
    }
    bool UserConsent() const { return userConsent; }
    int ConsentCalls() const { return consentCalls; }

private:
    std::shared_ptr<SdkCore> core;
    std::atomic<bool> userConsent{false};
    std::atomic<int> consentCalls{0};
    YandexSdk* previous = nullptr;
};

struct MobileAds {
    static void SetUserConsent(bool consent);
};

// A request without options.
struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return {}; }
    };
};

struct AdFailureEventArgs {
    std::string Message;
};

struct Reward {
    int amount = 1;
    std::string type = "coins";
};

}  // namespace sdk::yandex

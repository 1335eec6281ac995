/*
 * Holds the load, show and destroy steps that two ad kinds share, and gives each kind its own
 * event names. The state and events live in one shared Inner, which callbacks can watch weakly
 * while the ad object owns it. The derived classes add only a format key and references into that
 * Inner.
 */
#pragma once
// What the Yandex interstitial and rewarded ad share (stand-in): made for a block id, loaded once, shown once,
// destroyed by their owner. Their events are raised on the SDK's worker thread.
#include "sdk/core/SdkEvent.h"
#include "sdk/overlay/FullScreenAdOverlay.h"
#include "sdk/yandex/YandexSdk.h"

#include <atomic>
#include <memory>
#include <string>

namespace sdk::yandex {

class YandexFullScreenAd {
public:
    YandexFullScreenAd(std::string blockId, std::string formatKey, std::string format);
    virtual ~YandexFullScreenAd();
    YandexFullScreenAd(const YandexFullScreenAd&) = delete;
    YandexFullScreenAd& operator=(const YandexFullScreenAd&) = delete;

    // Main thread, as every call.
    void LoadAd(const AdRequest& request);
    // True from a successful load until the first Show or Destroy; neither flag is ever cleared,
    // so the ad cannot become ready again.
    bool IsLoaded() const { return inner->loaded && !inner->shown && !inner->destroyed; }
    void Show();
    void Destroy();

protected:
    // The flags are atomic because the load answer sets loaded from a posted task while the main
    // thread reads it.
    struct Inner {
        std::atomic<bool> loaded{false}, shown{false}, destroyed{false};
        SdkEvent<> loadedEvent;
        SdkEvent<AdFailureEventArgs> failedToLoad;
        SdkEvent<> dismissed;
        SdkEvent<AdFailureEventArgs> failedToShow;
        SdkEvent<Reward> rewarded;
    };
    // As a base class member it is built before the derived classes bind their event references to
    // it.
    std::shared_ptr<Inner> inner = std::make_shared<Inner>();

private:
    const std::string blockId, formatKey, format;
    // Weak, so an ad does not keep the core alive; once it is gone, LoadAd and Show return without
    // an event.
    std::weak_ptr<SdkCore> core;
    // A shared slot that holds the overlay's pointer; the slot or the pointer in it can be null,
    // so Destroy checks both.
    std::shared_ptr<overlay::FullScreenAdOverlay*> overlay;
};

class Interstitial : public YandexFullScreenAd {
public:
    explicit Interstitial(std::string blockId) : YandexFullScreenAd(std::move(blockId), "interstitial", "Interstitial") {}
    SdkEvent<>& OnInterstitialLoaded = inner->loadedEvent;
    SdkEvent<AdFailureEventArgs>& OnInterstitialFailedToLoad = inner->failedToLoad;
    SdkEvent<>& OnInterstitialDismissed = inner->dismissed;
    SdkEvent<AdFailureEventArgs>& OnInterstitialFailedToShow = inner->failedToShow;
};

class RewardedAd : public YandexFullScreenAd {
public:
    explicit RewardedAd(std::string blockId) : YandexFullScreenAd(std::move(blockId), "reward", "Rewarded") {}
    SdkEvent<>& OnRewardedAdLoaded = inner->loadedEvent;
    SdkEvent<AdFailureEventArgs>& OnRewardedAdFailedToLoad = inner->failedToLoad;
    SdkEvent<>& OnRewardedAdDismissed = inner->dismissed;
    SdkEvent<Reward>& OnRewarded = inner->rewarded;
    SdkEvent<AdFailureEventArgs>& OnRewardedAdFailedToShow = inner->failedToShow;
};

}  // namespace sdk::yandex

#pragma once
// The contract of one ad source (a network, or a house source of the maker's own creatives). The ads service keeps
// a list of them, asks each whether it can show a format now and tells the chosen one to show. Sources are plain
// objects owned by the service's list and told apart by identity. Every member is called on the main thread, and
// every callback and event comes back on it.
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "monetization/ads/AdsType.h"

#include <functional>
#include <string>
#include <vector>

class IAdsImplementation {
public:
    using AdsType = Kesto_common::AdsService::AdsType;

    virtual ~IAdsImplementation() = default;

    // Short, fixed, unique name: log lines, developer panels, error texts ("Admob").
    virtual std::string ImplId() const = 0;
    // Human-readable, as a rule the SDK's name and version; developer panels only.
    virtual std::string Description() const = 0;
    // The name the remote priority document gives this source ("admob").
    virtual std::string PriorityId() const = 0;

    // Starts preparing the listed formats and returns at once; the network may finish later. Called at most once,
    // and nothing but the three names above is called before it (the developer panels may ask the two readiness
    // queries earlier; they then answer false).
    virtual void Init(const std::vector<AdsType>& adsTypes) = 0;

    // Shows a rewarded ad; `closeCallback` runs once when it has closed or failed to open, with true exactly when
    // the reward was earned.
    virtual void ShowReward(std::function<void(bool)> closeCallback) = 0;
    virtual void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) = 0;
    // Shows an interstitial; `closeCallback` runs once when it has closed or failed to open.
    virtual void ShowInterstitial(std::function<void()> closeCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Screen pixels of this source's banner as now displayed (x = width, y = height).
    virtual engine::Vector2 GetBannerSize() = 0;

    // Write-only: while true the source shows no app-open ad.
    virtual void AppOpen_IsPaused(bool paused) = 0;
    // Raised immediately before an app-open ad comes on screen / after it has closed (add and remove handlers).
    virtual engine::Event<>& AppOpen_OnBeforeShow() = 0;
    virtual engine::Event<>& AppOpen_OnAfterClose() = 0;

    // A network's paid ad (true) or the maker's own creatives (false): a house source serves from the start, the
    // networks wait for the remote priority document.
    virtual bool IsRealAd() const { return true; }

    // An ad of this format is loaded and can be shown at once.
    virtual bool IsReadyForShow(AdsType adsType) = 0;
    // An ad of this format is on screen now (a visible banner, a running full-screen ad).
    virtual bool IsExecutionNow(AdsType adsType) = 0;
};

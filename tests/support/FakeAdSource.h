/*
 * Stands in for an ad network so that a test can drive the code above it step by step. The test
 * fills `ready`, the code under test calls a Show method, which logs the call, marks the format as
 * executing and stores any callback, and a Close method later clears the mark and runs that
 * callback. Nothing happens by itself, and showing neither checks nor clears `ready`. Sources that
 * share one AdCalls reveal the order of calls between them.
 */
#pragma once
// An ad source whose readiness a test sets: it writes what it was told to a shared list ("Admob.ShowBanner") and
// keeps the close callbacks until the test closes the ad.
#include "monetization/ads/IAdsImplementation.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct AdCalls {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Empties the list while returning it, so the next check sees only calls made since.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class FakeAdSource : public IAdsImplementation {
public:
    FakeAdSource(AdCalls& calls_, std::string id_) : calls(calls_), id(std::move(id_)) {}

    std::string ImplId() const override { return id; }
    std::string Description() const override { return id + " fake 1.0"; }
    std::string PriorityId() const override { return id; }
    void Init(const std::vector<AdsType>&) override { calls.Add(id + ".Init"); }
    void ShowReward(std::function<void(bool)> closeCallback) override {
        calls.Add(id + ".ShowReward");
        executing.insert(AdsType::Reward);
        rewardClose = std::move(closeCallback);
    }
    // Shares `rewardClose` with ShowReward, which is why CloseReward clears the marks of both
    // formats.
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override {
        calls.Add(id + ".ShowRewardedInterstitial");
        executing.insert(AdsType::RewardedInterstitial);
        rewardClose = std::move(closeCallback);
    }
    void ShowInterstitial(std::function<void()> closeCallback) override {
        calls.Add(id + ".ShowInterstitial");
        executing.insert(AdsType::Interstitial);
        interstitialClose = std::move(closeCallback);
    }
    // A banner has no close callback; it counts as executing until HideBanner.
    void ShowBanner() override {
        calls.Add(id + ".ShowBanner");
        executing.insert(AdsType::Banner);
    }
    void HideBanner() override {
        calls.Add(id + ".HideBanner");
        executing.erase(AdsType::Banner);
    }
    engine::Vector2 GetBannerSize() override { return {320, 50}; }
    void AppOpen_IsPaused(bool) override {}
    engine::Event<>& AppOpen_OnBeforeShow() override { return beforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return afterClose; }
    bool IsReadyForShow(AdsType adsType) override { return ready.count(adsType) > 0; }
    bool IsExecutionNow(AdsType adsType) override { return executing.count(adsType) > 0; }

    // Ends the full-screen ad on screen as the network would.
    void CloseInterstitial() {
        executing.erase(AdsType::Interstitial);
        // The callback is moved out before it runs, so it may show another ad and store a new
        // callback without losing it. With none stored, nothing is called.
        if (auto close = std::exchange(interstitialClose, nullptr)) close();
    }
    void CloseReward(bool earned) {
        executing.erase(AdsType::Reward);
        executing.erase(AdsType::RewardedInterstitial);
        if (auto close = std::exchange(rewardClose, nullptr)) close(earned);
    }

    // Not owned: the list must outlive every source writing to it.
    AdCalls& calls;
    std::string id;
    std::set<AdsType> ready, executing;
    std::function<void(bool)> rewardClose;
    std::function<void()> interstitialClose;
    // Never raised by this class; a test raises them itself.
    engine::Event<> beforeShow, afterClose;
};

}  // namespace testing_support

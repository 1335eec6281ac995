#pragma once
// The house ad source under its own names, in no store's set: the maker's other games in the app's own windows.
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/crosspromo/CrossPromoAdsView.h"

#include <optional>
#include <vector>

class CrossPromoImplementation : public IAdsImplementation {
public:
    explicit CrossPromoImplementation(CrossPromoAdsView* crossPromoAdsView) : _crossPromoAdsView(crossPromoAdsView) {}

    std::string ImplId() const override { return "CrossPromo"; }
    std::string Description() const override { return "Not supported"; }
    std::string PriorityId() const override { return "crosspromo"; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override;
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Vector2 GetBannerSize() override;

    void AppOpen_IsPaused(bool) override {}
    // This source never pauses app-open ads, as it shows none.
    bool AppOpen_IsPaused() const { return false; }
    engine::Event<>& AppOpen_OnBeforeShow() override { return _appOpenOnBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _appOpenOnAfterClose; }

    bool IsRealAd() const override { return false; }
    bool IsReadyForShow(AdsType adsType) override;
    bool IsExecutionNow(AdsType adsType) override;

    void Dispose() {}

private:
    CrossPromoAdsView* _crossPromoAdsView;
    std::optional<std::vector<AdsType>> _initedAdsTypes;  // none before Init
    engine::Event<> _appOpenOnBeforeShow;
    engine::Event<> _appOpenOnAfterClose;
};

#pragma once
// The house ad source behind every network: the maker's other games in the app's own windows. It needs no
// loading, so it is ready for every format it was started with.
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/crosspromo/CrossPromoAdsView.h"

#include <optional>
#include <vector>

class BackFillImplementation : public IAdsImplementation {
public:
    explicit BackFillImplementation(CrossPromoAdsView* crossPromoAdsView) : _crossPromoAdsView(crossPromoAdsView) {}

    std::string ImplId() const override { return "BackFill"; }
    std::string Description() const override { return ""; }
    std::string PriorityId() const override { return "backfill"; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override;
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Vector2 GetBannerSize() override;

    void AppOpen_IsPaused(bool) override {}
    // Kept for the contract; never raised: this source shows no app-open ads.
    engine::Event<>& AppOpen_OnBeforeShow() override { return _appOpenOnBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _appOpenOnAfterClose; }

    bool IsRealAd() const override { return false; }
    bool IsReadyForShow(AdsType adsType) override;
    bool IsExecutionNow(AdsType adsType) override;

private:
    CrossPromoAdsView* _crossPromoAdsView;
    std::optional<std::vector<AdsType>> _initedAdsTypes;  // none before Init
    engine::Event<> _appOpenOnBeforeShow;
    engine::Event<> _appOpenOnAfterClose;
};

#pragma once
// What both house ad sources do: show the maker's other games in the app's own windows through the
// cross-promotion view. They need no loading, so a format is ready once the source was started with it; they show
// no app-open ads. BackFillImplementation and CrossPromoImplementation differ only in their names.
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/crosspromo/CrossPromoAdsView.h"

#include <optional>
#include <vector>

class HouseAdsImplementation : public IAdsImplementation {
public:
    explicit HouseAdsImplementation(CrossPromoAdsView* crossPromoAdsView) : _crossPromoAdsView(crossPromoAdsView) {}

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override;
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Vector2 GetBannerSize() override;

    void AppOpen_IsPaused(bool) override {}
    // Kept for the contract; never raised: a house source shows no app-open ads.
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

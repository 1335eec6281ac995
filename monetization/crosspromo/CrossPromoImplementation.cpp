/*
 * Puts the house ad windows behind the calls of an ad source by passing each request to the view.
 * The view may be absent, and a request must still be answered then, so callers waiting for a
 * close are called back at once. Init records the formats that IsReadyForShow later answers from.
 */
#include "monetization/crosspromo/CrossPromoImplementation.h"


#include <algorithm>

void CrossPromoImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _initedAdsTypes = adsTypes;
    if (_crossPromoAdsView) _crossPromoAdsView->Init();
}

void CrossPromoImplementation::ShowReward(std::function<void(bool)> closeCallback) {
    // Without a view the reward counts as not earned. An empty callback is allowed and simply
    // skipped.
    if (!_crossPromoAdsView) return closeCallback ? closeCallback(false) : void();
    _crossPromoAdsView->ShowReward(std::move(closeCallback));
}

void CrossPromoImplementation::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    if (!_crossPromoAdsView) return closeCallback ? closeCallback(false) : void();
    _crossPromoAdsView->ShowRewardedInterstitial(std::move(closeCallback));
}

void CrossPromoImplementation::ShowInterstitial(std::function<void()> closeCallback) {
    if (!_crossPromoAdsView) return closeCallback ? closeCallback() : void();
    _crossPromoAdsView->ShowInterstitial(std::move(closeCallback));
}

void CrossPromoImplementation::ShowBanner() {
    if (_crossPromoAdsView) _crossPromoAdsView->ShowBanner();
}

void CrossPromoImplementation::HideBanner() {
    if (_crossPromoAdsView) _crossPromoAdsView->HideBanner();
}

engine::Vector2 CrossPromoImplementation::GetBannerSize() {
    return _crossPromoAdsView ? _crossPromoAdsView->GetBannerSize() : engine::Vector2{};
}

bool CrossPromoImplementation::IsReadyForShow(AdsType adsType) {
    // Readiness rests only on the list given to Init, not on the windows in the scene; while no
    // list is held, no format is ready.
    return _initedAdsTypes && std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), adsType) != _initedAdsTypes->end();
}

bool CrossPromoImplementation::IsExecutionNow(AdsType adsType) {
    return _crossPromoAdsView && _crossPromoAdsView->IsWindowActive(adsType);
}

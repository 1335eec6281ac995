/*
 * Passes each show, hide and size request on to the cross-promotion view, which does the real
 * work. Init stores the formats the source was started with, and readiness is answered from that
 * list alone. Without a view, requests end at once with a neutral result.
 */
#include "monetization/crosspromo/HouseAdsImplementation.h"

#include <algorithm>

void HouseAdsImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _initedAdsTypes = adsTypes;
    if (_crossPromoAdsView) _crossPromoAdsView->Init();
}

void HouseAdsImplementation::ShowReward(std::function<void(bool)> closeCallback) {
    // The callback still runs when there is no view, with false for no reward, so a caller that
    // waits for the close can go on; an empty callback is skipped.
    if (!_crossPromoAdsView) return closeCallback ? closeCallback(false) : void();
    _crossPromoAdsView->ShowReward(std::move(closeCallback));
}

void HouseAdsImplementation::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    if (!_crossPromoAdsView) return closeCallback ? closeCallback(false) : void();
    _crossPromoAdsView->ShowRewardedInterstitial(std::move(closeCallback));
}

void HouseAdsImplementation::ShowInterstitial(std::function<void()> closeCallback) {
    if (!_crossPromoAdsView) return closeCallback ? closeCallback() : void();
    _crossPromoAdsView->ShowInterstitial(std::move(closeCallback));
}

void HouseAdsImplementation::ShowBanner() {
    if (_crossPromoAdsView) _crossPromoAdsView->ShowBanner();
}

void HouseAdsImplementation::HideBanner() {
    if (_crossPromoAdsView) _crossPromoAdsView->HideBanner();
}

engine::Vector2 HouseAdsImplementation::GetBannerSize() {
    return _crossPromoAdsView ? _crossPromoAdsView->GetBannerSize() : engine::Vector2{};
}

// Before Init there is no list, so no format is ready.
bool HouseAdsImplementation::IsReadyForShow(AdsType adsType) {
    return _initedAdsTypes &&
           std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), adsType) != _initedAdsTypes->end();
}

bool HouseAdsImplementation::IsExecutionNow(AdsType adsType) {
    return _crossPromoAdsView && _crossPromoAdsView->IsWindowActive(adsType);
}

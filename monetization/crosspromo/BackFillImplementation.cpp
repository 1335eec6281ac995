/*
 * Passes each show request on to the house ad view and leaves the windows and close callbacks to
 * it. Without a view, full-screen requests are answered immediately and banner calls do nothing.
 * Readiness depends only on the formats given to Init.
 */
#include "monetization/crosspromo/BackFillImplementation.h"

#include "engine/log/Log.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"

#include <algorithm>

void BackFillImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _initedAdsTypes = adsTypes;
    if (_crossPromoAdsView) _crossPromoAdsView->Init();
    engine::Log::Info("CrossPromo lang - " + CrossPromoLocalizator().CurrentLangCode().value_or(""));
}

void BackFillImplementation::ShowReward(std::function<void(bool)> closeCallback) {
    // The caller still gets its answer, false for no reward. Both branches are void, which lets a
    // void method return the expression.
    if (!_crossPromoAdsView) return closeCallback ? closeCallback(false) : void();
    _crossPromoAdsView->ShowReward(std::move(closeCallback));
}

void BackFillImplementation::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    if (!_crossPromoAdsView) return closeCallback ? closeCallback(false) : void();
    _crossPromoAdsView->ShowRewardedInterstitial(std::move(closeCallback));
}

// Its callback carries no result, so a missing view looks the same to the caller as a closed ad.
void BackFillImplementation::ShowInterstitial(std::function<void()> closeCallback) {
    if (!_crossPromoAdsView) return closeCallback ? closeCallback() : void();
    _crossPromoAdsView->ShowInterstitial(std::move(closeCallback));
}

void BackFillImplementation::ShowBanner() {
    if (_crossPromoAdsView) _crossPromoAdsView->ShowBanner();
}

void BackFillImplementation::HideBanner() {
    if (_crossPromoAdsView) _crossPromoAdsView->HideBanner();
}

engine::Vector2 BackFillImplementation::GetBannerSize() {
    return _crossPromoAdsView ? _crossPromoAdsView->GetBannerSize() : engine::Vector2{};
}

// False for everything before Init. After Init with only Reward, Reward gives true and
// Interstitial false.
bool BackFillImplementation::IsReadyForShow(AdsType adsType) {
    return _initedAdsTypes && std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), adsType) != _initedAdsTypes->end();
}

bool BackFillImplementation::IsExecutionNow(AdsType adsType) {
    return _crossPromoAdsView && _crossPromoAdsView->IsWindowActive(adsType);
}

/*
 * Passes the game's ad requests to the injected service, adding log lines, a cooldown check and
 * the hint dialog's round trip. Inject supplies the service pointer, which the operations test
 * before use. Without a service the queries answer false and no ad is requested, but a waiting
 * close callback still runs.
 */
#include "monetization/ads/AdvController.h"

#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "monetization/ads/IAdsService.h"
#include "monetization/ads/IHintDialog.h"

#include <cassert>

HH_COMPONENT(AdvController, engine::Method("ShowRewardedVideo", &AdvController::ShowRewardedVideo),
             engine::Method("ShowInterstitial", &AdvController::ShowInterstitial));

using Kesto_common::AdsService::AdsType;
using Kesto_common::AdsService::IAdsService;

void AdvController::Inject(engine::Container& container) { _adsService = container.Resolve<IAdsService>(); }

void AdvController::Start() {
    // A later copy leaves before touching `instance`, so callers keep reaching the first facade.
    if (instance && instance != this) {
        Object().Destroy();
        return;
    }
    instance = this;
    Object().GetWorld().KeepAlive(Object());
}

void AdvController::OnDestroyed() {
    // Discarded copies are destroyed too; without the comparison, one would clear the pointer to
    // the live facade.
    if (instance == this) instance = nullptr;
}

bool AdvController::IsInterstitialOnCooldown() { return _adsService && _adsService->IsInterstitialOnCooldown(); }

void AdvController::ShowHideBanner(bool show) {
    engine::Log::Info("Ads.ShowHideBanner - {}", show ? "True" : "False");
    if (!_adsService) return;
    if (show) _adsService->ShowBanners();
    else _adsService->HideBanners();
}

bool AdvController::RewardIsReady() { return _adsService && _adsService->IsReadyForShow(AdsType::Reward); }

void AdvController::ShowRewardedVideo() {
    engine::Log::Info("Ads.ShowRewarded");
    if (_adsService) _adsService->ShowReward(nullptr);
}

void AdvController::ShowInterstitial() {
    engine::Log::Info("Ads.ShowInterstitial");
    if (IsInterstitialOnCooldown()) {
        engine::Log::Info("Ads.ShowInterstitial: SKIP - interstitial on cooldown");
        return;
    }
    if (_adsService) _adsService->ShowInterstitial(nullptr);
}

void AdvController::ShowInterstitialWithLoading(std::function<void()> closeCallback) {
    assert(closeCallback && "the passage waits for this callback");
    // With no service to call back, the caller is released here. The cooldown is not tested in
    // this method, because a silent return would leave the caller waiting.
    if (!_adsService) {
        closeCallback();
        return;
    }
    _adsService->ShowInterstitial(std::move(closeCallback));
}

void AdvController::SetRewardAndCloseAdsWindow() {
    engine::Log::Info("Ads.SetRewardAndCloseAdsWindow");
    if (IHintDialog* dialog = IHintDialog::current) dialog->CloseWindow();
    if (!_adsService) return;
    _adsService->ShowReward([](bool rewarded) {
        // The dialog was closed before the request, so an unearned reward simply leaves it
        // unopened here.
        if (!rewarded) return;
        // The dialog of the scene that is current when the ad closes (a scene may have changed meanwhile).
        IHintDialog* dialog = IHintDialog::current;
        if (!dialog) return;
        dialog->ReOpen();
        dialog->ShowHintInvoke();
    });
}

/*
 * Shows the house ad windows over the current scene on request, by acting as an ads service of its
 * own. Run loads the view on first use through Start, points the scene's anchors at this object
 * and then shows or hides the wanted format. Full-screen formats pause the banner and resume it
 * when they close, and RefreshBanner works out from the wish and the suspenders whether the banner
 * is up. A real ads service found in the world has its banner held for the same time.
 */
#include "app/automation/CrossPromoPreview.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "monetization/ads/AdsService.h"
#include "monetization/ads/UiSaveAreaAnchor.h"

namespace {
constexpr const char* TEMPLATE = "scenes/crosspromo/CrossPromoAdsView.yaml";
}

// Anchors that still point here are detached, or they would keep a pointer to a dead object. The
// world must therefore still exist at this point.
CrossPromoPreview::~CrossPromoPreview() {
    for (auto* anchor : Anchors())
        if (anchor->_adsService == this) anchor->Construct(nullptr);
}

// Collected afresh on each call, since the objects in the world change. Empty until Start has set
// the world.
std::vector<KestoSubmodules::KestoCommon::AdsService::UiSaveAreaAnchor*> CrossPromoPreview::Anchors() const {
    std::vector<KestoSubmodules::KestoCommon::AdsService::UiSaveAreaAnchor*> all;
    if (!world) return all;
    for (size_t i = 0; i < world->RootCount(); ++i)
        for (auto* a : world->Root(i)->GetComponentsInChildren<KestoSubmodules::KestoCommon::AdsService::UiSaveAreaAnchor>(true))
            all.push_back(a);
    return all;
}

bool CrossPromoPreview::Start(engine::Engine& engine, std::string& error) {
    world = &engine.GetWorld();
    // A view that is still alive is reused; one that was destroyed leads to a fresh load.
    if (view && !view->Object().IsDestroyed()) return true;
    size_t before = 0;
    try {
        config = std::make_unique<KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider>();
        // Marks where the loaded roots begin: with 5 roots before and 7 after, those at 5 and 6
        // belong to the preview.
        before = world->RootCount();
        engine::SceneLoader::LoadFile(*world, engine::Assets::Root(), TEMPLATE);
        for (size_t i = before; i < world->RootCount(); ++i) world->KeepAlive(*world->Root(i));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // The preview's own view, never the one the ads service's house source draws in.
    view = nullptr;
    for (size_t i = before; i < world->RootCount() && !view; ++i)
        view = world->Root(i)->GetComponentInChildren<CrossPromoAdsView>(true);
    if (!view) return error = std::string(TEMPLATE) + " holds no CrossPromoAdsView", false;
    // The order counts: the back-fill takes the view, and Init calls into the back-fill.
    view->Construct(this, config.get());
    backFill = std::make_unique<BackFillImplementation>(view);
    Init({AdsType::Banner, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::Interstitial});
    return true;
}

// True means the request was passed on, not that the window has closed; closing is logged later by
// the callbacks.
bool CrossPromoPreview::Run(engine::Engine& engine, const std::string& what, std::string& error) {
    if (!Start(engine, error)) return false;
    // The current scene's panels follow this preview's banner.
    for (auto* anchor : Anchors())
        if (anchor->_adsService != this) anchor->Construct(this);
    if (what == "interstitial") ShowInterstitial([] { engine::Log::Info("crosspromo preview: interstitial closed"); });
    else if (what == "reward") ShowReward([](bool ok) { engine::Log::Info("crosspromo preview: reward closed ({})", ok); });
    else if (what == "rewarded-interstitial") {
        // Goes to the back-fill directly, so it pauses and resumes the banner itself as ShowReward
        // does.
        Pause(AdsType::Banner, this);
        backFill->ShowRewardedInterstitial([this](bool ok) {
            Resume(AdsType::Banner, this);
            engine::Log::Info("crosspromo preview: rewarded interstitial closed ({})", ok);
        });
    } else if (what == "banner") ShowBanners();
    else if (what == "hide-banner") HideBanners();
    else return error = "unknown format \"" + what + "\" (interstitial, reward, rewarded-interstitial, banner, hide-banner)", false;
    return true;
}

void CrossPromoPreview::Init(const std::vector<AdsType>& adsTypes) { backFill->Init(adsTypes); }

void CrossPromoPreview::ShowReward(std::function<void(bool)> closeCallback) {
    Pause(AdsType::Banner, this);
    backFill->ShowReward([this, cb = std::move(closeCallback)](bool ok) {
        // The banner is let go before the caller's callback runs, so the callback sees the state
        // after the ad.
        Resume(AdsType::Banner, this);
        if (cb) cb(ok);
    });
}

void CrossPromoPreview::ShowInterstitial(std::function<void()> closeCallback) {
    Pause(AdsType::Banner, this);
    backFill->ShowInterstitial([this, cb = std::move(closeCallback)] {
        Resume(AdsType::Banner, this);
        if (cb) cb();
    });
}

// Only records the wish while something suspends the banner; it then appears when the last
// suspender is gone.
void CrossPromoPreview::ShowBanners() {
    bannerWanted = true;
    RefreshBanner();
}

void CrossPromoPreview::HideBanners() {
    bannerWanted = false;
    RefreshBanner();
}

// Zero before Start has made the back-fill.
engine::Vector2 CrossPromoPreview::GetBannerSize() { return backFill ? backFill->GetBannerSize() : engine::Vector2{}; }

void CrossPromoPreview::Pause(AdsType adsType, const void* suspender) {
    if (adsType != AdsType::Banner) return;
    bannerSuspenders.insert(suspender);
    RefreshBanner();
    // A running ads service's banner goes down too, held and let go by the service's own rules.
    if (suspender == this)
        if (auto* service = RunningService(); service && heldService != service) {
            heldService = service;
            service->Pause(AdsType::Banner, this);
        }
}

void CrossPromoPreview::Resume(AdsType adsType, const void* suspender) {
    if (adsType != AdsType::Banner) return;
    bannerSuspenders.erase(suspender);
    RefreshBanner();
    if (suspender == this && heldService) {
        // The held service may have gone with its scene, so its address is compared with the
        // running one before it is used.
        if (heldService == RunningService()) heldService->Resume(AdsType::Banner, this);
        heldService = nullptr;
    }
}

KestoSubmodules::KestoCommon::AdsService::AdsService* CrossPromoPreview::RunningService() const {
    return world ? world->FindComponent<KestoSubmodules::KestoCommon::AdsService::AdsService>(true) : nullptr;
}

bool CrossPromoPreview::IsReadyForShow(AdsType adsType) { return backFill && backFill->IsReadyForShow(adsType); }

// Wanted with no suspender means up, anything else down. If that is already so, nothing is called
// and no event is raised, so listeners hear only of real changes.
void CrossPromoPreview::RefreshBanner() {
    if (!backFill) return;
    const bool up = bannerWanted && bannerSuspenders.empty();
    if (up == backFill->IsExecutionNow(AdsType::Banner)) return;
    if (up) backFill->ShowBanner();
    else backFill->HideBanner();
    bannerStateUpdated.Invoke();
}

/*
 * Runs the house ads on top of the scene's list of windows. A full-screen request pauses banners,
 * stores the caller's callback, then prepares and shows a random window of the format; that
 * window's close handler resumes banners and passes the result on. Banners skip this path and are
 * shown or closed directly. Construct has to run before a window is shown, since the windows draw
 * their game from the configuration it hands them.
 */
#include "monetization/crosspromo/CrossPromoAdsView.h"

#include "engine/container/Container.h"

#include "appframe/animation/Animate.h"
#include "appframe/config/TargetStore.h"
#include "appframe/services/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "monetization/ads/ColorExtensions.h"
#include "monetization/crosspromo/CrossPromoAdsBannerSize.h"

#include <utility>

using Kesto_common::General::Extentions::ListExtensions;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;

HH_COMPONENT(CrossPromoAdsView, engine::Field("_colors", &CrossPromoAdsView::_colors),
             engine::Field("_adsWindows", &CrossPromoAdsView::_adsWindows),
             engine::Field("_dummyBg", &CrossPromoAdsView::_dummyBg),
             engine::Field("_dummyCanvas", &CrossPromoAdsView::_dummyCanvas),
             engine::Method("EnableDummy", &CrossPromoAdsView::EnableDummy),
             engine::Method("DisableDummy", &CrossPromoAdsView::DisableDummy));

namespace {
constexpr float DUMMY_FADE_TIME = 0.2f;  // seconds of real time
constexpr float DUMMY_ALPHA = 0.5f;
}  // namespace

void CrossPromoAdsView::Construct(IAdsService* adsService,
                                  KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider* config) {
    _adsService = adsService;
    for (CrossPromoAdsWindow* w : _adsWindows)
        if (w) w->Construct(config);
}

void CrossPromoAdsView::Inject(engine::Container& container) {
    Construct(container.Resolve<IAdsService>(),
              container.Resolve<KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider>());
}

// Two passes make the order of the list irrelevant: a DEFAULT entry placed first still loses to an
// exact match for the store further down. White is the answer when neither is present.
engine::Color CrossPromoAdsView::BtnColor() const {
    for (const auto& c : _colors)
        if (c.StoreId() == TargetStore::StoreId()) return c.Clr();
    for (const auto& c : _colors)
        if (c.StoreId() == StoreId::DEFAULT) return c.Clr();
    return engine::Color::White();
}

// Colours the link buttons only; pictures and links are loaded later, when a window is about to be
// shown.
void CrossPromoAdsView::Init() {
    const engine::Color color = BtnColor();
    for (CrossPromoAdsWindow* w : _adsWindows)
        if (w) w->SetBtnColor(color);
}

bool CrossPromoAdsView::ShowFullScreen(AdsType adsType, std::function<void(bool)> onClose) {
    std::vector<CrossPromoAdsWindow*> candidates;
    for (CrossPromoAdsWindow* w : _adsWindows)
        if (w && w->AdsType() == adsType) candidates.push_back(w);
    CrossPromoAdsWindow* window = ListExtensions::GetRandomItem(candidates);
    // The handler has not been used at this point and will not be called, so a caller that gets
    // false must finish the request itself.
    if (!window) return false;
    // Init comes before Show because activation starts a full-screen window's name and countdown,
    // which use the game document that Init loads.
    window->Init(nullptr, std::move(onClose));
    window->Show();
    return true;
}

void CrossPromoAdsView::ShowReward(std::function<void(bool)> closeCallback) {
    if (_adsService) _adsService->Pause(AdsType::Banner, this);
    // Stored before the window is tried, because the failure path below answers through the same
    // OnRewardClosed and would otherwise find no callback.
    _rewardCloseCallback = std::move(closeCallback);
    // A scene without a window of the format answers at once, as a source that cannot show does.
    if (!ShowFullScreen(AdsType::Reward, [this](bool ok) { OnRewardClosed(ok); })) OnRewardClosed(false);
}

void CrossPromoAdsView::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    if (_adsService) _adsService->Pause(AdsType::Banner, this);
    // Each format has its own slot, so a pending reward callback is not replaced by a rewarded
    // interstitial.
    _rewardInterCloseCallback = std::move(closeCallback);
    if (!ShowFullScreen(AdsType::RewardedInterstitial, [this](bool ok) { OnRewardedInterstitialClosed(ok); }))
        OnRewardedInterstitialClosed(false);
}

void CrossPromoAdsView::ShowInterstitial(std::function<void()> closeCallback) {
    if (_adsService) _adsService->Pause(AdsType::Banner, this);
    _interstitialCloseCallback = std::move(closeCallback);
    if (!ShowFullScreen(AdsType::Interstitial, [this](bool ok) { OnInterstitialClosed(ok); })) OnInterstitialClosed(false);
}

// Each caller is answered once: the callback is taken out before it runs.
void CrossPromoAdsView::OnRewardClosed(bool success) {
    // Banners resume before the callback runs. If the callback opens another ad, that ad's pause
    // comes after this resume and is not undone by it.
    if (_adsService) _adsService->Resume(AdsType::Banner, this);
    // The slot is already empty while the callback runs, so the callback may request the next
    // reward and its new handler stays stored.
    if (auto cb = std::exchange(_rewardCloseCallback, nullptr)) cb(success);
}

void CrossPromoAdsView::OnRewardedInterstitialClosed(bool success) {
    if (_adsService) _adsService->Resume(AdsType::Banner, this);
    if (auto cb = std::exchange(_rewardInterCloseCallback, nullptr)) cb(success);
}

// The result is dropped because an interstitial's caller is told only that it ended, whether by
// Close or by Skip.
void CrossPromoAdsView::OnInterstitialClosed(bool) {
    if (_adsService) _adsService->Resume(AdsType::Banner, this);
    if (auto cb = std::exchange(_interstitialCloseCallback, nullptr)) cb();
}

void CrossPromoAdsView::ShowBanner() {
    for (CrossPromoAdsWindow* w : _adsWindows) {
        // The object's name decides which banner appears: one ending in "_Top" is shown, while
        // "Banner_Bottom" would be passed over.
        if (!w || w->AdsType() != AdsType::Banner || !w->Object().name.ends_with("_Top")) continue;
        w->Init(nullptr, nullptr);
        w->Show();
    }
}

void CrossPromoAdsView::HideBanner() {
    // Unlike ShowBanner this ignores the name, so it closes banner windows at either edge.
    // ShowBanner gave them no close handler, so nobody is called back.
    for (CrossPromoAdsWindow* w : _adsWindows)
        if (w && w->AdsType() == AdsType::Banner) w->Close();
}

bool CrossPromoAdsView::IsWindowActive(AdsType adsType) const {
    for (const CrossPromoAdsWindow* w : _adsWindows)
        if (w && w->AdsType() == adsType && w->Object().ActiveInHierarchy()) return true;
    return false;
}

engine::Vector2 CrossPromoAdsView::GetBannerSize() const {
    for (CrossPromoAdsWindow* w : _adsWindows) {
        // The first visible banner settles the answer. If it has no size component the result is
        // (0, 0), and later windows are not tried.
        if (!w || w->AdsType() != AdsType::Banner || !w->Object().ActiveInHierarchy()) continue;
        auto* size = w->Object().GetComponentInChildren<CrossPromoAdsBannerSize>(true);
        return size ? size->GetBannerSize() : engine::Vector2{};
    }
    return {};
}

void CrossPromoAdsView::EnableDummy() {
    if (!_dummyCanvas) return;
    _dummyCanvas->SetActive(true);
    if (!_dummyBg) return;
    // The fade starts from clear, whatever alpha the scene or an earlier run left. Progress then
    // scales up to DUMMY_ALPHA, so p = 0.5 gives 0.25.
    _dummyBg->color = ColorExtensions::WithAlpha(_dummyBg->color, 0);
    StartSequence(Animate::DoRealTime(DUMMY_FADE_TIME, [this](float, float p) {
        _dummyBg->color = ColorExtensions::WithAlpha(_dummyBg->color, DUMMY_ALPHA * p);
    }));
}

void CrossPromoAdsView::DisableDummy() {
    if (_dummyBg) _dummyBg->color = ColorExtensions::WithAlpha(_dummyBg->color, 0);
    if (_dummyCanvas) _dummyCanvas->SetActive(false);
}

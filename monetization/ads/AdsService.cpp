/*
 * Serves each ad request from the first ready source in a priority list, and holds the game's
 * sound and the other full-screen formats while such an ad is up. Construct takes the sources and
 * store settings, and Init must follow it to start the sources and fill the list. Pauses are kept
 * per format as a set of suspenders, each identified by a member's address, and a format runs
 * again only when its set is empty. Show calls go through the pause check, Choose and the
 * preparation pair, while Update runs the interstitial rest and the periodic banner check.
 */
#include "monetization/ads/AdsService.h"

#include "appframe/config/TargetStore.h"
#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/IMainThreadExecutor.h"
#include "appframe/services/StringXts.h"
#include "engine/audio/AudioSource.h"
#include "engine/container/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildFlavour.h"
#include "engine/time/Time.h"
#include "monetization/ads/IAdsImplementationsSetBuilder.h"
#include "monetization/ads/RemotePriorityAndDisabling.h"

#include <algorithm>

namespace KestoSubmodules::KestoCommon::AdsService {

namespace {

using Kesto_common::AdsService::AdsTypeName;
using Kesto_common::General::Extentions::StringXts;
using AdsType = Kesto_common::AdsService::AdsType;

// Banners are left out: an interstitial or rewarded ad does not take them down, while an app-open
// ad pauses them separately.
constexpr AdsType FULLSCREEN_FORMATS[] = {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                                          AdsType::AppOpen};
constexpr float EMERGENCY_RELEASE_SECONDS = 10;  // game time before a touch may end a full-screen ad that never closed
constexpr int DEFAULT_BANNER_CHECK_DELAY_SECONDS = 60;

}  // namespace

AdsService::AdsService()
    : _mobileStores{StoreId::STORE_GOOGLEPLAY, StoreId::STORE_APPSTORE, StoreId::STORE_HUAWEI,
                    StoreId::STORE_YANDEX, StoreId::STORE_DISTRIBUTION, StoreId::STORE_CRAZY} {}

AdsService::~AdsService() {
    *alive = false;
    // The ids come from Add in StartImplementation. This runs in the destructor's body, before any
    // member is destroyed, so the sources held by _implementations still exist here.
    for (const auto& h : appOpenHandlers) {
        h.implementation->AppOpen_OnBeforeShow().Remove(h.beforeShow);
        h.implementation->AppOpen_OnAfterClose().Remove(h.afterClose);
    }
}

void AdsService::Construct(engine::Container* container) {
    Construct(container, container->Resolve<IAdsImplementationsSetBuilder>()->Build(_crossPromoAdsView, *container));
}

// Takes a finished list of sources; the other overload gets one from the builder and ends up here.
void AdsService::Construct(engine::Container* container, ImplementationList implementations) {
    _diContainer = container;
    const StoreId store = StoreImplementations::Stores::TargetStore::StoreId();
    // Only the listed stores have settings in the configuration record. Any other store gets
    // default settings with a banner check every 60 seconds.
    if (std::find(_mobileStores.begin(), _mobileStores.end(), store) != _mobileStores.end()) {
        const auto& configs = container->Resolve<App::Provider::IAppConfigProvider>()->AppConfig().MobileStoreConfigs;
        if (const auto it = configs.find(store); it != configs.end()) {
            _mobileStoreConfig = it->second;
        } else {
            engine::Log::Error("AdsService: the configuration record has no settings for " +
                               StoreImplementations::Stores::StoreIdName(store));
            // A listed store without settings is logged and runs on the defaults, so the service
            // still works.
            _mobileStoreConfig = MobileStoreConfig{};
        }
    } else {
        _mobileStoreConfig = MobileStoreConfig{};
        _mobileStoreConfig.BannerCheckDelaySeconds = DEFAULT_BANNER_CHECK_DELAY_SECONDS;
    }
    _implementations = std::move(implementations);
}

void AdsService::Init(const std::vector<AdsType>& adsTypes) {
    waiting.clear();
    for (const auto& implementation : _implementations) {
        // Real networks wait for the remote decision. The other sources start at once and join the
        // list, so they can serve requests in the meantime.
        if (implementation->IsRealAd()) {
            waiting.push_back(implementation.get());
            continue;
        }
        StartImplementation(*implementation, adsTypes);
        _usedImplementations.push_back(implementation.get());
    }
    // Banners begin paused under the general permission, so none appears until ShowBanners lifts
    // it.
    Pause(AdsType::Banner, &_bannerGeneralPermission);

    auto* runner = _diContainer->Resolve<General::Scripts::GlobalSequenceRunner>();
    _diContainer->Resolve<IMainThreadExecutor>();
    networksStarted = false;
    allowed.clear();

    // The callbacks below may run after the service is gone. They hold only a weak reference and
    // return before touching a member once it has expired.
    const std::weak_ptr<bool> living = alive;
    General::Scripts::RemotePriorityAndDisabling::Inst().Process(
        waiting, allowed, _unusedImplementations, *runner,
        [this, living, adsTypes] {
            if (living.expired()) return;
            // This callback starts all the waiting networks without ranking them; they can be
            // chosen only once the final callback puts them in the list.
            for (auto* implementation : waiting) StartImplementation(*implementation, adsTypes);
            networksStarted = true;
        },
        [this, living, adsTypes] {
            if (living.expired()) return;
            engine::Log::Info("RemotePriority.Process DONE");
            // Networks are started here only if the callback above has not done so, which keeps a
            // source from being initialised and subscribed twice.
            if (!networksStarted)
                for (auto* implementation : allowed) StartImplementation(*implementation, adsTypes);
            // Allowed networks go in front in their given order, ahead of the sources started
            // earlier: [H] with allowed [A, B] becomes [A, B, H].
            _usedImplementations.insert(_usedImplementations.begin(), allowed.begin(), allowed.end());
        });
}

void AdsService::StartImplementation(IAdsImplementation& implementation, const std::vector<AdsType>& adsTypes) {
    implementation.Init(adsTypes);
    const std::weak_ptr<bool> living = alive;
    AppOpenHandlers handlers{&implementation, 0, 0};
    handlers.beforeShow = implementation.AppOpen_OnBeforeShow().Add([this, living] {
        if (!living.expired()) OnAppOpenBeforeShow();
    });
    handlers.afterClose = implementation.AppOpen_OnAfterClose().Add([this, living] {
        if (!living.expired()) OnAppOpenAfterClose();
    });
    appOpenHandlers.push_back(handlers);
    // Pause and Resume announce only changes, and only to sources in the list, so a source
    // starting now has to be told the current state.
    implementation.AppOpen_IsPaused(_paused.count(AdsType::AppOpen) > 0);
}

// List order is priority: with A not ready and B ready, B is returned and those after it are not
// asked. A request of 0 is a plain query that leaves no trace in the waterfall record. Pauses and
// cooldowns are the caller's business. Returns null when no source is ready.
IAdsImplementation* AdsService::Choose(AdsType adsType, int request) const {
    for (auto* implementation : _usedImplementations) {
        const bool ready = implementation->IsReadyForShow(adsType);
        if (request) _waterfall.Asked(request, *implementation, ready);
        if (ready) return implementation;
    }
    return nullptr;
}

void AdsService::ShowReward(std::function<void(bool)> closeCallback) {
    ShowRewarded(AdsType::Reward, std::move(closeCallback));
}

void AdsService::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    ShowRewarded(AdsType::RewardedInterstitial, std::move(closeCallback));
}

void AdsService::ShowRewarded(AdsType adsType, std::function<void(bool)> closeCallback) {
    const int request = _waterfall.Begin(adsType);
    // A paused format does not ask the sources at all.
    IAdsImplementation* chosen = _paused.count(adsType) ? nullptr : Choose(adsType, request);
    if (!chosen) {
        _waterfall.Refused(request, _paused.count(adsType) ? "paused" : "no source ready");
        // A refusal also answers the caller, with false, so code waiting for the ad to end is not
        // left hanging.
        if (closeCallback) closeCallback(false);
        return;
    }
    _waterfall.Shown(request, *chosen);
    // Must come before the show call: a source that closed at once would otherwise end the
    // preparation before it began, leaving the game muted.
    StartFullscreenPreparation();
    const std::weak_ptr<bool> living = alive;
    // Sound and formats come back before the caller's callback, so a callback that asks for
    // another ad is not refused because of this one. The caller is answered even if the service is
    // gone by then.
    auto wrapper = [this, living, request, closeCallback = std::move(closeCallback)](bool rewarded) {
        if (!living.expired()) _waterfall.Closed(request, rewarded ? "rewarded" : "not rewarded");
        if (!living.expired()) EndFullscreenPreparation();
        if (closeCallback) closeCallback(rewarded);
    };
    if (adsType == AdsType::Reward) chosen->ShowReward(std::move(wrapper));
    else chosen->ShowRewardedInterstitial(std::move(wrapper));
}

void AdsService::ShowInterstitial(std::function<void()> closeCallback) {
    const int request = _waterfall.Begin(AdsType::Interstitial);
    // The checks run from pause to cooldown to sources, and the first that fails gives the
    // recorded reason. While another full-screen ad is up, the reason is "paused".
    if (_paused.count(AdsType::Interstitial)) {
        _waterfall.Refused(request, "paused");
        if (closeCallback) closeCallback();
        return;
    }
    if (_interstitialTimer > 0) {
        engine::Log::Info("Trying to show Interstitial Ads, but he in a rest. Cooldown ({0}).",
                          static_cast<int>(_interstitialTimer));
        _waterfall.Refused(request, "cooldown");
        if (closeCallback) closeCallback();
        return;
    }
    IAdsImplementation* chosen = Choose(AdsType::Interstitial, request);
    if (!chosen) {
        _waterfall.Refused(request, "no source ready");
        if (closeCallback) closeCallback();
        return;
    }
    _waterfall.Shown(request, *chosen);
    // The rest is set on showing and again on closing. The first covers an ad whose close never
    // arrives; the second counts the full rest from the close. With a 30-second rest, an ad closed
    // after 20 seconds allows the next about 50 seconds after it was shown.
    _interstitialTimer = static_cast<float>(_mobileStoreConfig.InterstitialColdownSeconds);
    StartFullscreenPreparation();
    const std::weak_ptr<bool> living = alive;
    chosen->ShowInterstitial([this, living, request, closeCallback = std::move(closeCallback)] {
        if (!living.expired()) {
            _waterfall.Closed(request, "closed");
            _interstitialTimer = static_cast<float>(_mobileStoreConfig.InterstitialColdownSeconds);
            EndFullscreenPreparation();
        }
        if (closeCallback) closeCallback();
    });
}

void AdsService::StartFullscreenPreparation() {
    _isAnyFullscreenAdsShowing = true;
    SetGameSound(false);
    // One shared suspender blocks all four formats, the one being shown included, so a second
    // full-screen ad cannot start on top.
    for (AdsType format : FULLSCREEN_FORMATS) Pause(format, &_otherFullscreenAdIsShowingNow);
    // A release still waiting from an earlier preparation is stopped first, so that it cannot end
    // this one early.
    if (clickWaitForCloseAds) clickWaitForCloseAds->Stop();
    clickWaitForCloseAds = StartSequence(EmergencyRelease());
}

// Undoes StartFullscreenPreparation and cancels the touch release. The formats lose only this
// suspender, so one that is also paused for another reason stays paused.
void AdsService::EndFullscreenPreparation() {
    if (clickWaitForCloseAds) {
        clickWaitForCloseAds->Stop();
        clickWaitForCloseAds.reset();
    }
    _isAnyFullscreenAdsShowing = false;
    SetGameSound(true);
    for (AdsType format : FULLSCREEN_FORMATS) Resume(format, &_otherFullscreenAdIsShowingNow);
}

// The way out when a source never reports its close: after the wait, the next touch restores sound
// and formats. A normal close stops this sequence before it gets that far.
engine::Sequence AdsService::EmergencyRelease() {
    co_await engine::WaitSeconds(EMERGENCY_RELEASE_SECONDS);
    while (!engine::Input::PointerPressedThisFrame()) co_await engine::NextFrame();
    engine::Log::Info("Clicked in emergency cor");
    // The sequence is not told which format was showing, so open records of all four are closed.
    for (AdsType format : FULLSCREEN_FORMATS) _waterfall.CloseOpen(format, "released by a touch");
    clickWaitForCloseAds.reset();  // this sequence ends here; nothing left to stop
    // An app-open ad whose close never came holds banners too: they come back with the sound.
    if (auto held = _paused.find(AdsType::Banner); held != _paused.end() && held->second.count(&_appOpenShowingNow))
        Resume(AdsType::Banner, &_appOpenShowingNow);
    EndFullscreenPreparation();
}

void AdsService::SetGameSound(bool on) {
    engine::Audio::SetPaused(!on);
    engine::Log::Info(on ? "AudioListener.pause = FALSE;" : "AudioListener.pause = TRUE;");
}

void AdsService::Pause(AdsType adsType, const void* suspender) {
    auto it = _paused.find(adsType);
    if (it == _paused.end()) {
        // A format has an entry here only while at least one suspender holds it, so a bare count()
        // elsewhere is enough to test for a pause. Only the first suspender has an effect on the
        // sources or the banner; later ones just join the set.
        _paused[adsType] = {suspender};
        if (adsType == AdsType::AppOpen) {
            for (auto* implementation : _usedImplementations) implementation->AppOpen_IsPaused(true);
        } else if (adsType == AdsType::Banner) {
            StringXts::LogEditor("PauseBanners");
            TakeBannersDown();
        }
        return;
    }
    // Suspenders are not counted: pausing twice with the same one is logged and still needs only
    // one Resume.
    if (!it->second.insert(suspender).second)
        engine::Log::Info("AdsService can't pause '{0}'. Because it's alredy paused by this suspender!",
                          AdsTypeName(adsType));
}

void AdsService::Resume(AdsType adsType, const void* suspender) {
    auto it = _paused.find(adsType);
    if (it == _paused.end()) {
        engine::Log::Error("AdsService can't resume '{0}'. Because it's not paused earlier.", AdsTypeName(adsType));
        return;
    }
    // A suspender that held nothing is only logged. The set still has its other members, so the
    // next check returns and the pause stands.
    if (it->second.erase(suspender) == 0)
        engine::Log::Info("AdsService can't resume '{0}'. Because it's not paused earlier by this suspender.",
                          AdsTypeName(adsType));
    // Example: HideBanners followed by an app-open ad gives two suspenders. Closing the ad removes
    // one, and the banner stays down until ShowBanners removes the other.
    if (!it->second.empty()) return;
    _paused.erase(it);
    if (adsType == AdsType::AppOpen) {
        for (auto* implementation : _usedImplementations) implementation->AppOpen_IsPaused(false);
    } else if (adsType == AdsType::Banner) {
        StringXts::LogEditor("ResumeBanners");
        PutBannerUp();
    }
}

// Lifts only the general permission; the banner stays down while another suspender holds it.
void AdsService::ShowBanners() { Resume(AdsType::Banner, &_bannerGeneralPermission); }
void AdsService::HideBanners() { Pause(AdsType::Banner, &_bannerGeneralPermission); }

void AdsService::PutBannerUp() {
    if (_isBannerShowedFactualy) return;
    const int request = _waterfall.Begin(AdsType::Banner);
    IAdsImplementation* chosen = Choose(AdsType::Banner, request);
    if (!chosen) {
        _waterfall.Refused(request, "no source ready");
        return;
    }
    _waterfall.Shown(request, *chosen);
    chosen->ShowBanner();
    _isBannerShowedFactualy = true;
    // Listeners are told last, when the banner has been requested and the flag already agrees with
    // it.
    onBannerStateUpdated.Invoke();
}

void AdsService::TakeBannersDown() {
    if (!_isBannerShowedFactualy) return;
    // Each source in the list is asked rather than just the one chosen last, so any banner still
    // up comes down.
    for (auto* implementation : _usedImplementations)
        if (implementation->IsExecutionNow(AdsType::Banner)) implementation->HideBanner();
    _waterfall.CloseOpen(AdsType::Banner, "hidden");
    _isBannerShowedFactualy = false;
    onBannerStateUpdated.Invoke();
}

std::optional<int> AdsService::Priority(const IAdsImplementation* implementation) const {
    if (!implementation) {
        engine::Log::Error("Can't get priority of null implemenation.");
        return std::nullopt;
    }
    const auto it = std::find(_usedImplementations.begin(), _usedImplementations.end(), implementation);
    if (it == _usedImplementations.end()) {
        engine::Log::Error("Implementation '" + implementation->ImplId() + "' is not in used!");
        return std::nullopt;
    }
    // Counted from the end of the list, so three sources rank 3, 2 and 1. The last still ranks
    // above 0, which the banner check uses for no source.
    return static_cast<int>(_usedImplementations.end() - it);
}

void AdsService::CheckAndSelectBannerByPriority() {
    if (!_isBannerShowedFactualy) return;
    const IAdsImplementation* current = nullptr;
    for (auto* implementation : _usedImplementations)
        if (implementation->IsExecutionNow(AdsType::Banner)) {
            current = implementation;
            break;
        }
    // Asked without a request number, so the periodic check does not fill the waterfall record
    // when nothing changes.
    IAdsImplementation* candidate = Choose(AdsType::Banner);
    const int currentPriority = current ? Priority(current).value_or(0) : 0;
    const int candidatePriority = candidate ? Priority(candidate).value_or(0) : 0;
    // Only a strictly higher rank replaces the banner. In [A, B, H] with B showing at 2, a ready A
    // at 3 takes over, while H at 1 does not. Getting past this line also means candidate is not
    // null, since a missing one ranks 0.
    if (candidatePriority <= currentPriority) return;
    // The old banner is hidden before the new one is shown, so two are not up together. The shown
    // flag stays true throughout the swap.
    for (auto* implementation : _usedImplementations)
        if (implementation->IsExecutionNow(AdsType::Banner)) implementation->HideBanner();
    _waterfall.CloseOpen(AdsType::Banner, "replaced by " + candidate->ImplId());
    _waterfall.Shown(_waterfall.Begin(AdsType::Banner), *candidate);
    candidate->ShowBanner();
    onBannerStateUpdated.Invoke();
}

// Zero size when no banner is up. If several are, that is logged and the one highest in the list
// gives the size.
engine::Vector2 AdsService::GetBannerSize() {
    std::vector<IAdsImplementation*> showing;
    for (auto* implementation : _usedImplementations)
        if (implementation->IsExecutionNow(AdsType::Banner)) showing.push_back(implementation);
    if (showing.size() > 1) engine::Log::Error("You have many banners in on time? This is not good!");
    if (showing.empty()) return {0, 0};
    return showing.front()->GetBannerSize();
}

// Tells only whether a source is ready. A pause or the interstitial rest can still refuse the show
// call that follows.
bool AdsService::IsReadyForShow(AdsType adsType) { return Choose(adsType) != nullptr; }

bool AdsService::IsReadyForShow_RealAd(AdsType adsType) {
    for (auto* implementation : _usedImplementations)
        if (implementation->IsRealAd() && implementation->IsReadyForShow(adsType)) return true;
    return false;
}

// The flag covers the time between preparation and release. The sources are asked as well, so an
// app-open ad still on screen after a touch release counts too.
bool AdsService::IsAnyFullscreenAdsShowing() {
    if (_isAnyFullscreenAdsShowing) return true;
    for (auto* implementation : _usedImplementations)
        if (implementation->IsExecutionNow(AdsType::AppOpen)) return true;
    return false;
}

void AdsService::OnAppOpenBeforeShow() {
    Pause(AdsType::Banner, &_appOpenShowingNow);
    StartFullscreenPreparation();
}

void AdsService::OnAppOpenAfterClose() {
    Resume(AdsType::Banner, &_appOpenShowingNow);
    EndFullscreenPreparation();
}

void AdsService::Update() {
    // The rest runs in unscaled time, so slowing or stopping the game's time does not lengthen it.
    // The timer stops once below zero, and the show check treats 0 as rested.
    if (_interstitialTimer >= 0) _interstitialTimer -= engine::Time::UnscaledDeltaTime();
    // The banner check runs on game time. The frame after the timer drops below zero reloads it
    // and makes the check.
    if (_checkBannerTimer >= 0) {
        _checkBannerTimer -= engine::Time::DeltaTime();
    } else {
        _checkBannerTimer = static_cast<float>(_mobileStoreConfig.BannerCheckDelaySeconds);
        CheckAndSelectBannerByPriority();
    }
    // In debug builds the B key toggles a suspender of its own. It cannot lift a pause held by
    // others: pressed then, it only logs.
    if (engine::BuildFlavour::IsDebug() && engine::Input::GetKeyDown(engine::Key::B)) {
        if (_paused.count(AdsType::Banner)) Resume(AdsType::Banner, &_debugBannerKey);
        else Pause(AdsType::Banner, &_debugBannerKey);
    }
}

}  // namespace KestoSubmodules::KestoCommon::AdsService

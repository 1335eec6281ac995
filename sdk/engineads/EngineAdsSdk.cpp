/*
 * Plays a listener-based ad network. Requests made through Advertisement reach the running
 * instance, or are logged and dropped when there is none, and the instance answers on its core's
 * worker. Full-screen ads go through initialise, load and show: a filled load puts the placement
 * in loaded, a show takes it out and hands it to ShowFullScreen, whose events become listener
 * calls. A single banner session is made on the first banner load and reused until it is
 * destroyed. Posted jobs hold listeners as raw pointers, so a listener must outlive its answers.
 */
#include "sdk/engineads/EngineAdsSdk.h"

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "sdk/core/FullScreenShow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sdk::engineads {

namespace {
EngineAdsSdk* current = nullptr;

// Returns null after logging, so callers test the result and simply do nothing.
EngineAdsSdk* Sdk(const char* call) {
    if (!current) engine::Log::Error("EngineAds SDK is not running: {} ignored", call);
    return current;
}

// Places are fractions of the screen: x runs from 0 at the left to 1 at the right, y from 0 at the
// bottom to 1 at the top. TOP_CENTER is therefore 0.5 and 1.
overlay::BannerStrip::Place PlaceOf(BannerPosition p) {
    switch (p) {
        case BannerPosition::TOP_LEFT: return {0, 1};
        case BannerPosition::TOP_CENTER: return {0.5f, 1};
        case BannerPosition::TOP_RIGHT: return {1, 1};
        case BannerPosition::BOTTOM_LEFT: return {0, 0};
        case BannerPosition::BOTTOM_CENTER: return {0.5f, 0};
        case BannerPosition::BOTTOM_RIGHT: return {1, 0};
        case BannerPosition::CENTER: return {0.5f, 0.5f};
    }
    return {};
}
}  // namespace

EngineAdsSdk::EngineAdsSdk(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs)
    : core(std::make_shared<SdkCore>(work, "EngineAds", seed, std::move(knobs))), previous(current) {
    current = this;
}

EngineAdsSdk::~EngineAdsSdk() {
    // Stopping the worker comes first, because posted jobs use this object's members; only then is
    // the banner taken down.
    core->Shutdown();
    banner.reset();
    if (current == this) current = previous;
}

EngineAdsSdk* EngineAdsSdk::Current() { return current; }

// The placement's name alone decides its format, ignoring case: "Main_Rewarded" contains "reward"
// once lowered, while "Main_Video" counts as an interstitial. Knobs, overlay label and the reward
// handler all follow from this.
bool EngineAdsSdk::IsRewardPlacement(const std::string& placementId) const {
    std::string lower = placementId;
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("reward") != std::string::npos;
}

const FormatKnobs& EngineAdsSdk::KnobsOf(const std::string& placementId) const {
    return core->Knobs().Format(IsRewardPlacement(placementId) ? "reward" : "interstitial");
}

void EngineAdsSdk::Initialize(const std::string& gameId, bool, IInitializationListener* listener) {
    ++initializeCalls;
    const double latency = std::max(SdkCore::MIN_ANSWER_SECONDS, core->Knobs().initLatency);
    if (gameId.empty()) {
        core->Post(latency, [listener] {
            if (listener) listener->OnInitializationFailed(InitializationError::INVALID_ARGUMENT, "Empty game id");
        });
        return;
    }
    if (core->Knobs().initFailure) {
        // The sandbox's failed start: reported as such, yet the SDK comes up one latency later without a word.
        core->Post(latency, [listener] {
            if (listener)
                listener->OnInitializationFailed(InitializationError::INTERNAL_ERROR, "Initialization failed (sandbox)");
        });
        // With an initLatency of 0.5 the failure is reported at 0.5 s and loads begin to work at 1
        // s, though the listener was told that the start failed.
        core->Post(2 * latency, [this] { initialized = true; });
        return;
    }
    core->Post(latency, [this, listener] {
        initialized = true;
        if (listener) listener->OnInitializationComplete();
    });
}

void EngineAdsSdk::Load(const std::string& placementId, ILoadListener* listener) {
    const FormatKnobs& knobs = KnobsOf(placementId);
    // The fill is drawn at the call, before LoadLatency makes its own possible draw, so the order
    // of draws follows the calls. Initialisation is checked only when the answer is due, so a load
    // asked for early can still succeed if the start completes in between.
    const bool filled = core->Chance(knobs.fillRate);
    core->Post(core->LoadLatency(knobs), [this, placementId, listener, filled] {
        if (!listener) return;
        if (!initialized) listener->OnAdFailedToLoad(placementId, LoadError::INITIALIZE_FAILED, "Not initialized");
        else if (placementId.empty()) listener->OnAdFailedToLoad(placementId, LoadError::INVALID_ARGUMENT, "Empty placement id");
        else if (!filled) listener->OnAdFailedToLoad(placementId, LoadError::NO_FILL, "No fill (sandbox)");
        else {
            {
                std::lock_guard lock(mutex);
                loaded.insert(placementId);
            }
            // Called with the mutex released, since a listener may go on to call Show, which takes
            // the same mutex.
            listener->OnAdLoaded(placementId);
        }
    });
}

void EngineAdsSdk::Show(const std::string& placementId, IShowListener* listener) {
    bool ready = false;
    {
        std::lock_guard lock(mutex);
        // Erasing both asks and takes: the placement is used up by this show, even if the overlay
        // then fails to open, and needs a new load before the next one.
        ready = loaded.erase(placementId) > 0;
    }
    if (!initialized || !ready) {
        const ShowError error = initialized ? ShowError::NOT_READY : ShowError::NOT_INITIALIZED;
        core->Post(SdkCore::MIN_ANSWER_SECONDS, [listener, placementId, error] {
            if (listener) listener->OnShowFailure(placementId, error, "Placement is not ready");
        });
        return;
    }
    // ShowFullScreen treats a show as rewarded when its rewarded handler is not empty, which is
    // why the handler set below may do nothing. The listener learns of the reward through the
    // state COMPLETED.
    FullScreenEvents events;
    events.opened = [listener, placementId] {
        if (listener) listener->OnShowStart(placementId);
    };
    events.failedToShow = [listener, placementId](std::string message) {
        if (listener) listener->OnShowFailure(placementId, ShowError::VIDEO_PLAYER_ERROR, message);
    };
    // The completion state says whether a rewarded placement was watched to its end.
    if (IsRewardPlacement(placementId)) events.rewarded = [] {};
    events.closed = [listener, placementId](bool watched) {
        if (listener)
            listener->OnShowComplete(placementId, watched ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED);
    };
    showing = ShowFullScreen(core, IsRewardPlacement(placementId) ? "Rewarded" : "Interstitial", KnobsOf(placementId),
                             std::move(events));
}

void EngineAdsSdk::LoadBanner(const std::string& placementId, BannerLoadOptions options) {
    if (!banner) {
        // Density-independent sizes are based on 160 dpi: at 320 dpi the scale is 2, so 50 units
        // become 100 pixels. An unknown density, reported as 0 or less, falls back to a scale of
        // 1. Size and position are read here only when the session is made, not on later loads
        // that reuse it.
        const float scale = engine::Screen::Dpi() > 0 ? engine::Screen::Dpi() / 160.0f : 1.0f;
        banner = std::make_unique<BannerSession>(core, PlaceOf(bannerPosition),
                                                 static_cast<int>(std::lround(BANNER_WIDTH_DP * scale)),
                                                 static_cast<int>(std::lround(BANNER_HEIGHT_DP * scale)));
        banner->Hide();  // this network's banner shows only when asked
    }
    if (placementId.empty()) {
        // Moving the error callback is fine because this branch returns before the load below
        // would need it.
        core->Post(SdkCore::MIN_ANSWER_SECONDS, [cb = std::move(options.errorCallback)] {
            if (cb) cb("Empty placement id");
        });
        return;
    }
    banner->Load(std::move(options.loadCallback), std::move(options.errorCallback));
}

void EngineAdsSdk::ShowBanner(const std::string&, BannerOptions options) {
    if (!banner) return;
    banner->Show();
    // Kept for HideBanner and replaced by each new show, even by an empty callback. The show
    // callback is posted whether or not the banner has finished loading.
    bannerHidden = std::move(options.hideCallback);
    core->Post(SdkCore::MIN_ANSWER_SECONDS, [cb = std::move(options.showCallback)] {
        if (cb) cb();
    });
}

void EngineAdsSdk::HideBanner(bool destroy) {
    if (!banner) return;
    banner->Hide();
    // Dropping the session removes its strip and silences a pending load; the next LoadBanner
    // builds a new one, which starts hidden again.
    if (destroy) banner.reset();
    // The hide callback is copied, not moved, so hiding again without a new show calls it once
    // more. After a destroying hide the check at the top returns first.
    core->Post(SdkCore::MIN_ANSWER_SECONDS, [cb = bannerHidden] {
        if (cb) cb();
    });
}

std::string Advertisement::version() { return EngineAdsSdk::VERSION; }

// A plain question, so without a running SDK it answers false and logs nothing, unlike the
// requests that go through Sdk.
bool Advertisement::isInitialized() { return current && current->IsInitialized(); }

void Advertisement::Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener) {
    if (EngineAdsSdk* sdk = Sdk("Initialize")) sdk->Initialize(gameId, testMode, listener);
}

void Advertisement::Load(const std::string& placementId, ILoadListener* listener) {
    if (EngineAdsSdk* sdk = Sdk("Load")) sdk->Load(placementId, listener);
}

void Advertisement::Show(const std::string& placementId, IShowListener* listener) {
    if (EngineAdsSdk* sdk = Sdk("Show")) sdk->Show(placementId, listener);
}

void Advertisement::Banner::SetPosition(BannerPosition position) {
    if (EngineAdsSdk* sdk = Sdk("Banner.SetPosition")) sdk->SetBannerPosition(position);
}

void Advertisement::Banner::Load(const std::string& placementId, BannerLoadOptions options) {
    if (EngineAdsSdk* sdk = Sdk("Banner.Load")) sdk->LoadBanner(placementId, std::move(options));
}

void Advertisement::Banner::Show(const std::string& placementId, BannerOptions options) {
    if (EngineAdsSdk* sdk = Sdk("Banner.Show")) sdk->ShowBanner(placementId, std::move(options));
}

void Advertisement::Banner::Hide(bool destroy) {
    if (EngineAdsSdk* sdk = Sdk("Banner.Hide")) sdk->HideBanner(destroy);
}

}  // namespace sdk::engineads

#pragma once
// The stand-in for the engine vendor's ad SDK in this process: initialisation with a game id, placements loaded and
// shown through listeners, and one banner. Every listener operation and callback runs on the SDK's worker thread.
// Placements whose id contains "reward" (any case) behave as the sandbox's reward format, the others as its
// interstitial. Listeners must outlive the SDK's worker (stop it with Shutdown first).
#include "sdk/core/BannerSession.h"
#include "sdk/core/SdkCore.h"
#include "sdk/engineads/EngineAdsListeners.h"
#include "sdk/overlay/FullScreenAdOverlay.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace sdk::engineads {

enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(std::string message)> errorCallback;
};

struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

class EngineAdsSdk {
public:
    static constexpr const char* VERSION = "4.9.2";
    static constexpr int BANNER_WIDTH_DP = 320;
    static constexpr int BANNER_HEIGHT_DP = 50;

    EngineAdsSdk(engine::BackgroundWork& work, uint64_t seed, NetworkKnobs knobs);
    ~EngineAdsSdk();
    EngineAdsSdk(const EngineAdsSdk&) = delete;
    EngineAdsSdk& operator=(const EngineAdsSdk&) = delete;

    static EngineAdsSdk* Current();
    const std::shared_ptr<SdkCore>& Core() const { return core; }
    void Shutdown() { core->Shutdown(); }

    bool IsInitialized() const { return initialized; }
    int InitializeCalls() const { return initializeCalls; }
    void Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener);
    void Load(const std::string& placementId, ILoadListener* listener);
    // Main thread.
    void Show(const std::string& placementId, IShowListener* listener);

    void SetBannerPosition(BannerPosition position) { bannerPosition = position; }
    // Main thread, as the other banner calls.
    void LoadBanner(const std::string& placementId, BannerLoadOptions options);
    void ShowBanner(const std::string& placementId, BannerOptions options);
    void HideBanner(bool destroy);
    bool BannerVisible() const { return banner && banner->Visible(); }

private:
    const FormatKnobs& KnobsOf(const std::string& placementId) const;
    bool IsRewardPlacement(const std::string& placementId) const;

    std::shared_ptr<SdkCore> core;
    std::atomic<bool> initialized{false};
    std::atomic<int> initializeCalls{0};
    std::mutex mutex;                         // guards `loaded`, filled on the worker and read by Show
    std::set<std::string> loaded;
    BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
    std::unique_ptr<BannerSession> banner;    // main thread
    std::function<void()> bannerHidden;       // the hide callback of the last show
    std::shared_ptr<overlay::FullScreenAdOverlay*> showing;
    EngineAdsSdk* previous = nullptr;
};

// The SDK's static face, as the adapter calls it.
struct Advertisement {
    static std::string version();
    static bool isInitialized();
    static void Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener);
    static void Load(const std::string& placementId, ILoadListener* listener);
    static void Show(const std::string& placementId, IShowListener* listener);

    struct Banner {
        static void SetPosition(BannerPosition position);
        static void Load(const std::string& placementId, BannerLoadOptions options);
        static void Show(const std::string& placementId, BannerOptions options);
        static void Hide(bool destroy = false);
    };
};

}  // namespace sdk::engineads

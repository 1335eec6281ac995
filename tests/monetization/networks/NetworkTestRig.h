/*
 * Builds a small running game around one network adapter, so that a test can step time and watch
 * the results. The constructor sets up the device, fills the store's record with ad unit ids and
 * builds the container that the adapter resolves its services from. Tests then adjust the sandbox
 * knobs, create the SDKs through Sdks(), make the adapter and advance in frames of 1/60 s with
 * Frame, RunSeconds or RunUntil. What happened is read back from the log, the scene objects and
 * the engine's clock.
 */
#pragma once
// What the network adapters need around them in a test: a headless loop in lockstep, the container with the
// configuration record, the sequence host and the main-thread queue, a device whose reachability the test sets,
// the stand-in SDKs from test knobs, and the log.
#include "appframe/config/TargetStore.h"
#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "sdk/SdkSuite.h"
#include "support/FixedConfigProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace networks_test {

namespace App = KestoSubmodules::KestoCommon::App;

using FixedConfigProvider = testing_support::FixedConfigProvider;

class NetworkTestRig {
public:
    // The process id and the test's name keep parallel runs out of each other's folder.
    // current_test_info() is null outside a running test, so a rig can be created only inside one,
    // for instance as a fixture member.
    NetworkTestRig()
        : folder(std::filesystem::temp_directory_path() /
                 ("hh-networks-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          device(engine::DataFolder(folder)) {
        std::filesystem::remove_all(folder);
        // The queue is static, so work left by an earlier test would otherwise run in this one's
        // frames.
        MainThreadQueue::Clear();
        engine.Background().SetLockstep(true);
        engine::Platform::Use(&device);
        device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto& store = provider.config.MobileStoreConfigs[KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore::StoreId()];
        store.Admob_idInterstitial = store.Admob_idReward = store.Admob_idRewardInterstitial = "admob-unit";
        store.Admob_idBanner = store.Admob_idAppopen = "admob-unit";
        store.Yandex_idInterstitial = store.Yandex_idReward = store.Yandex_idBanner = "yandex-block";
        store.EngineAds_gameId = "game";
        store.EngineAds_idInterstitial = "Interstitial_Android";
        store.EngineAds_idReward = "Rewarded_Android";
        store.EngineAds_idBanner = "Banner_Android";
        // Binds the rig's own object, so the record edited through Store() is the one the
        // container hands out.
        container.Bind<App::Provider::IAppConfigProvider, FixedConfigProvider>().FromExisting(&provider);
        container.Bind<KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner>().FromNewObject();
        container.Bind<IMainThreadExecutor, MainThreadQueue>().FromNewObject();
        container.Build();
    }
    // The order matters: the SDKs stop while the engine and the device still exist, and the
    // platform lets go of the device before that member is destroyed. The SDKs may never have been
    // made, hence the check.
    ~NetworkTestRig() {
        if (sdks) sdks->Shutdown();
        MainThreadQueue::Clear();
        engine::Platform::Use(nullptr);
        std::filesystem::remove_all(folder);
    }

    App::MobileStoreConfig& Store() {
        return provider.config.MobileStoreConfigs[KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore::StoreId()];
    }
    // The stand-in SDKs; made once, before the adapter under test.
    sdk::SdkSuite& Sdks() {
        // Made on first use, which gives a test time to set the sandbox knobs beforehand.
        if (!sdks) sdks = std::make_unique<sdk::SdkSuite>(engine, sandbox, 11, engine::DataFolder(folder));
        return *sdks;
    }
    void SetOnline(bool online) {
        device.Network().SetOverride(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                            : engine::NetworkReachability::NotReachable);
    }

    void Frame() { engine.Frame(1.0 / 60); }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 1.2 s is 72 frames even if the product falls
        // just short of it. Less than half a frame runs none.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Runs frames until the condition holds; the real seconds it took (or -1 after `limit`).
    template <typename F>
    double RunUntil(F condition, double limit = 60) {
        const double start = engine.GetClock().realtime;
        // The condition is tested before the first frame, so one that already holds returns 0. The
        // limit is checked just after a failed test, which means that a success may come back
        // slightly above it.
        while (!condition()) {
            if (engine.GetClock().realtime - start > limit) return -1;
            Frame();
        }
        return engine.GetClock().realtime - start;
    }
    // False means that no object has the name or that it has no button, so a caller can tell a
    // missed click.
    bool Click(const std::string& name) {
        engine::SceneObject* o = engine.GetWorld().Find(name);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!b) return false;
        b->Click();
        return true;
    }
    bool Shown(const std::string& name) { return engine.GetWorld().Find(name) != nullptr; }
    int Count(const std::string& text) const {
        int n = 0;
        // Adds 1 for each line that contains the text, however often it occurs there.
        for (const auto& l : log.Lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    bool Logged(const std::string& text) const { return Count(text) > 0; }
    double Now() { return engine.GetClock().realtime; }

    // Declared first, so it is constructed before the engine and catches what the other members
    // log while they start.
    engine::LogCapture log;
    engine::Engine engine;
    std::filesystem::path folder;
    // Built from folder, which therefore has to stay declared above it.
    engine::Device device;
    FixedConfigProvider provider;
    engine::Container container;
    sdk::SandboxConfig sandbox;
    // Declared last and so destroyed first, because the suite was given the engine and the
    // sandbox.
    std::unique_ptr<sdk::SdkSuite> sdks;
};

}  // namespace networks_test

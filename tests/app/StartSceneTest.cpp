// The start scene in the process: its context installs the module, the ads service starts once with the game's
// formats, services made on request exist only once asked for, the facade serves the run, and the menu follows.
#include "app/startup/BootStrapInstaller.h"
#include "appframe/externalcmds/IExternalCmdsService.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/IMainThreadExecutor.h"
#include "appframe/services/MainThreadQueue.h"
#include "devtools/CheatService.h"
#include "engine/Engine.h"
#include "engine/container/SceneContext.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebService.h"
#include "engine/scene/World.h"
#include "monetization/ads/AdsService.h"
#include "monetization/ads/AdvController.h"
#include "sdk/SdkSuite.h"
#include "sdk/sandbox/SandboxConfig.h"
#include "../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kesto_common::AdsService::IAdsService;

class StartSceneTest : public ::testing::Test {
protected:
    StartSceneTest() {
        engine::Prefs::Use(&store);
        engine::Platform::Use(&device);
        device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine.AddService(&web);
        engine.Background().SetLockstep(true);  // the SDKs' answers land in fixed frames, as headless runs do
        AdvController::instance = nullptr;
        MainThreadQueue::Clear();
    }
    ~StartSceneTest() override {
        engine.Shutdown();
        AdvController::instance = nullptr;
        engine::Platform::Use(nullptr);
        engine::Prefs::Use(nullptr);
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(log.Lines().begin(), log.Lines().end(), line));
    }

    engine::testing::TempDir data;
    engine::PreferencesStore store{data.Path() / "preferences.sqlite"};
    engine::Device device{engine::DataFolder(data.Path())};
    engine::LogCapture log;
    engine::WebService web;
    engine::Engine engine;
    sdk::SdkSuite sdks{engine, sdk::SandboxConfig::Load(engine::Assets::PathOf("sandbox/default.yaml")), 0,
                       engine::DataFolder(data.Path())};
};

TEST_F(StartSceneTest, InstallsTheModuleStartsTheAdsOnceAndGoesOnToTheMenu) {
    ASSERT_TRUE(engine.LoadSceneNow("Start")) << engine.LoadError();
    auto* context = engine.GetWorld().FindComponent<engine::SceneContext>();
    ASSERT_NE(context, nullptr);
    engine::Container& container = context->GetContainer();

    IAdsService* ads = container.Resolve<IAdsService>();
    EXPECT_EQ(container.Resolve<IAdsService>(), ads);
    EXPECT_EQ(container.Resolve<KestoSubmodules::KestoCommon::AdsService::AdsService>(), ads);
    EXPECT_TRUE(container.IsCreated<Kesto_common::Cheats::CheatService>());
    // The ads service asked for these while it was built and started; nothing made them earlier.
    EXPECT_TRUE(container.IsCreated<KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner>());
    EXPECT_TRUE(container.IsCreated<IMainThreadExecutor>());
    EXPECT_TRUE(container.IsCreated<KestoSubmodules::KestoCommon::ExternalCmds::IExternalCmdsService>());

    for (int i = 0; i < 5 && engine.SceneName() != "Menu"; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.SceneName(), "Menu");
    engine.Frame(1.0 / 60);  // the menu's first frame
    ASSERT_NE(AdvController::instance, nullptr);
    EXPECT_EQ(AdvController::instance->_adsService, ads) << "the facade serves the run with the container's service";
    EXPECT_TRUE(engine.GetWorld().IsKeptAlive(AdvController::instance->Object()));
    EXPECT_EQ(Count("Ads.ShowHideBanner - True"), 1u) << "the menu asks for its banner through the facade";

    // The networks start on the priority document; the engine vendor's reports its start a little later.
    for (int i = 0; i < 600 && !log.Contains("EngineAds - Interstitial - Init"); ++i) engine.Frame(1.0 / 60);
    // Each network starts once, with the four formats of the game (the rewarded interstitial is not among them).
    for (const char* line : {"Yandex - Banner - Init", "Yandex - Reward - Init", "Yandex - Interstitial - Init",
                             "EngineAds - Banner - Init", "EngineAds - Reward - Init",
                             "EngineAds - Interstitial - Init"})
        EXPECT_EQ(Count(line), 1u) << line;
    EXPECT_EQ(Count("Yandex - RewardedInterstitial - Init"), 0u);

    engine.LoadSceneNow("Menu");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(context->GetContainer().Resolve<IAdsService>(), ads) << "one container for the whole run";
}

TEST_F(StartSceneTest, AStartSceneWithoutItsTemplatesFailsItsLoadNamingTheFault) {
    const auto root = data.Path() / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Start.yaml")
        << "objects:\n  - name: SceneContext\n    components: [SceneContext, BootStrapInstaller]\n";
    const std::string realRoot = engine::Assets::Root();
    engine::Assets::SetRoot(root.string());
    EXPECT_FALSE(engine.LoadSceneNow("Start"));
    engine::Assets::SetRoot(realRoot);
    EXPECT_NE(engine.LoadError().find("_adsService and _cheatService"), std::string::npos) << engine.LoadError();
}

}  // namespace

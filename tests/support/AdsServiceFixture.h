#pragma once
// The ads service over ad sources of the test's own, in a run of its own: a data folder, a device, the record (a
// 30 s interstitial cooldown, banners checked every 5 s), and the services the ads service takes from its container.
#include "appframe/externalcmds/ExternalCmdsService.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "monetization/ads/AdsService.h"
#include "support/FixedConfigProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testing_support {

class AdsServiceFixture : public ::testing::Test {
protected:
    using AdsService = KestoSubmodules::KestoCommon::AdsService::AdsService;

    // `name` keeps the data folders of test programs running side by side apart.
    explicit AdsServiceFixture(const std::string& name)
        : dataDir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dataDir);
        engine::Platform::Use(&device);
        MainThreadQueue::Clear();
        auto& store = configProvider.config.MobileStoreConfigs
                          [KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId::STORE_GOOGLEPLAY];
        store.InterstitialColdownSeconds = 30;
        store.BannerCheckDelaySeconds = 5;
    }
    ~AdsServiceFixture() override {
        engine::Audio::SetPaused(false);
        engine::Platform::Use(nullptr);
        MainThreadQueue::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The service over `sources`, in that order, made as the start-up makes it (not started yet).
    AdsService* MakeService(AdsService::ImplementationList sources) {
        using namespace KestoSubmodules::KestoCommon;
        container.Bind<App::Provider::IAppConfigProvider, FixedConfigProvider>().FromExisting(&configProvider);
        container.Bind<General::Scripts::GlobalSequenceRunner>().AsSingleInstance().FromNewObject();
        container.Bind<IMainThreadExecutor, MainThreadQueue>().AsSingleInstance().FromNewObject();
        container.Bind<ExternalCmds::IExternalCmdsService, ExternalCmds::ExternalCmdsService>()
            .AsSingleInstance()
            .FromNewObject();
        AdsService* made = engine.GetWorld().CreateObject("AdsService")->AddComponent<AdsService>();
        made->Construct(&container, std::move(sources));
        return made;
    }

    const std::filesystem::path dataDir;
    engine::Device device{engine::DataFolder(dataDir)};
    engine::LogCapture log;
    engine::Engine engine;
    FixedConfigProvider configProvider;
    engine::Container container;
};

}  // namespace testing_support

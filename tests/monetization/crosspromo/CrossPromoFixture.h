#pragma once
// The house ad source's shipped windows on a real loop: the template scene, a recording stand-in for the ads
// service, a configuration the test shapes, and a device whose language and opened addresses the test controls.
#include "appframe/config/provider/IAppConfigProvider.h"
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "monetization/ads/IAdsService.h"
#include "monetization/crosspromo/BackFillImplementation.h"
#include "support/FixedConfigProvider.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace crosspromotest {

using Kesto_common::AdsService::AdsType;
using KestoSubmodules::KestoCommon::App::AppConfig;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;

// Records banner holds and answers a banner size the test sets.
class RecordingAdsService : public Kesto_common::AdsService::IAdsService {
public:
    // Keyed by the source pointer, so two pauses from one source count as one hold and a single
    // Resume ends it.
    std::set<const void*> bannerHolds;
    std::vector<std::string> calls;
    engine::Vector2 bannerSize;
    engine::Event<> bannerEvent;

    engine::Event<>& OnBannerStateUpdated() override { return bannerEvent; }
    void Init(const std::vector<AdsType>&) override {}
    void ShowReward(std::function<void(bool)>) override {}
    void ShowInterstitial(std::function<void()>) override {}
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    engine::Vector2 GetBannerSize() override { return bannerSize; }
    void Pause(AdsType t, const void* s) override {
        calls.push_back("Pause " + std::to_string(static_cast<int>(t)));
        if (t == AdsType::Banner) bannerHolds.insert(s);
    }
    void Resume(AdsType t, const void* s) override {
        calls.push_back("Resume " + std::to_string(static_cast<int>(t)));
        if (t == AdsType::Banner) bannerHolds.erase(s);
    }
    bool IsReadyForShow(AdsType) override { return false; }
};

using FixedConfig = testing_support::FixedConfigProvider;

class CrossPromoTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hh-cp-" + std::to_string(::getpid()));
    engine::Device device{engine::DataFolder(dir)};
    std::vector<std::string> opened;
    // The services outlive the scene, as the container's do.
    RecordingAdsService ads;
    FixedConfig config;
    engine::Engine engine;
    CrossPromoAdsView* view = nullptr;

    CrossPromoTest() {
        engine::Platform::Use(&device);
        device.SetLanguageOverride("en");
        // The comma expression records the address and then returns true, so no browser is
        // involved.
        device.Urls().SetLauncher([this](const std::string& a) { return opened.push_back(a), true; });
        engine::Screen::Set(1280, 720);
        config.config.CrossPromoConfig.AvailableCrossPromos[StoreId::STORE_GOOGLEPLAY] = {
            "com.hollowhouse.lighthouse", "com.hollowhouse.frostbound", "com.hollowhouse.carnival"};
    }
    ~CrossPromoTest() override {
        // Runs before the members are destroyed, so the platform lets go of the device while it
        // still exists.
        engine::Platform::Use(nullptr);
        engine::Screen::Set(1280, 720);
        engine::Screen::SetSafeArea({});
        std::filesystem::remove_all(dir);
    }
    // The shipped windows, injected as the ads service's start-up does.
    void LoadView() {
        engine::SceneLoader::LoadFile(engine.GetWorld(), engine::Assets::Root(), "scenes/crosspromo/CrossPromoAdsView.yaml");
        view = engine.GetWorld().FindComponent<CrossPromoAdsView>(true);
        // A failed ASSERT returns from this method before Construct is reached.
        ASSERT_NE(view, nullptr);
        view->Construct(&ads, &config);
    }
    CrossPromoAdsWindow* Window(const std::string& name) {
        // Null means either that no object has this path or that it carries no
        // CrossPromoAdsWindow.
        auto* o = engine.GetWorld().FindByPath("CrossPromoAdsView/CrossPromoCanvas/" + name);
        return o ? o->GetComponent<CrossPromoAdsWindow>() : nullptr;
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.99 s is 59.4 frames, becomes
    // 59.9 and runs 59.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace crosspromotest

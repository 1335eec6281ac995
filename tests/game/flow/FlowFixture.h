#pragma once
// A running loop for the game-flow tests: its own preferences store in memory, a device with a chosen language,
// the reference screen, and an assets folder whose scenes are one-object stubs, so that a requested scene change
// can be seen by name without building the real scenes.
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/l10n/L10n.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "monetization/ads/AdvController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace flowtest {

// The ads facade as the game sees it, recording what it is asked.
class FakeAds : public AdvController {
public:
    std::vector<bool> banners;  // every ShowHideBanner argument, in order
    void ShowHideBanner(bool show) override { banners.push_back(show); }
    void ShowInterstitialWithLoading(std::function<void()> closeCallback) override { closeCallback(); }
    bool RewardIsReady() override { return false; }
    void SetRewardAndCloseAdsWindow() override {}
};

class StubAssets {
public:
    StubAssets() : realRoot(engine::Assets::Root()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hh-flow-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "could not create a temporary folder";
        root = pattern;
        for (const char* shared : {"art", "sounds", "l10n"})
            std::filesystem::create_directory_symlink(std::filesystem::path(realRoot) / shared, root / shared);
        std::filesystem::create_directories(root / "scenes");
        for (const char* scene : {"Menu", "Level0", "Level1", "Level2", "lastscene"})
            std::ofstream(root / "scenes" / (std::string(scene) + ".yaml"))
                << "objects:\n  - name: Stub" << scene << "\n";
        engine::Assets::SetRoot(root.string());
    }
    ~StubAssets() {
        engine::Assets::SetRoot(realRoot);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

private:
    std::string realRoot;
    std::filesystem::path root;
};

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        engine::Prefs::Use(&store);
        engine::Platform::Use(&device);
        engine::Screen::Set(1280, 720);
        AdvController::instance = nullptr;
        SetDeviceLanguage("en");
        engine::L10n::SetLanguage("en");
    }
    ~FlowTest() override {
        AdvController::instance = nullptr;
        engine::Platform::Use(nullptr);
        engine::Prefs::Use(nullptr);
        engine::Screen::Set(1280, 720);
    }

    void SetDeviceLanguage(const std::string& code) { device.SetLanguageOverride(code); }
    void Load(const std::string& yaml) { engine::SceneLoader::LoadText(world, yaml, "scenes/FlowTest.yaml"); }
    // Drops the current objects, as a scene change does, and builds the next fixture.
    void Reload(const std::string& yaml) {
        world.Clear();
        Load(yaml);
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(seconds);
    }
    FakeAds* InstallAds() {
        // The facade outlives scene changes, as the real one does.
        engine::SceneObject* holder = world.CreateObject("Ads");
        world.KeepAlive(*holder);
        auto* ads = holder->AddComponent<FakeAds>();
        AdvController::instance = ads;
        return ads;
    }
    engine::SceneObject* Find(const std::string& path) { return world.FindByPath(path); }
    template <typename T>
    T* Get(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    StubAssets assets;
    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Device device{engine::DataFolder(std::filesystem::temp_directory_path() / "hh-flow-device")};
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
};

}  // namespace flowtest

#pragma once
// A run of the developer tools as the start-up makes them: the shipped template copied by a container, on a device
// whose id the test chooses, over a preferences store that outlives the run (so a second run is a restart).
#include "devtools/CheatService.h"
#include "devtools/core/TrustedDevicesData.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildFlavour.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace Kesto_common::Cheats::Testing {

namespace fs = std::filesystem;

constexpr const char* UNTRUSTED_ID = "0123456789abcdef0123456789abcdef";

class CheatFixture : public ::testing::Test {
protected:
    CheatFixture() {
        fs::create_directories(dataDir);
        engine::Prefs::DeleteAll();
        engine::Screen::Set(1280, 720);
    }
    ~CheatFixture() override {
        run.reset();
        engine::BuildFlavour::SetDebug(false);
        engine::Platform::Use(nullptr);
        engine::Prefs::DeleteAll();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // One run of the program: a device with this id, the template loaded, the service made by the container.
    // `bind` adds the services the panels take (before the container is built).
    void Start(const std::string& deviceId, bool debugBuild = false,
               const std::function<void(engine::Container&)>& bind = {}) {
        run.reset();
        engine::BuildFlavour::SetDebug(debugBuild);
        std::ofstream(dataDir / "device-id") << deviceId << "\n";
        device.emplace(engine::DataFolder(dataDir));
        engine::Platform::Use(&*device);
        run = std::make_unique<Run>();
        engine::SceneLoader::LoadFile(run->engine.GetWorld(), engine::Assets::Root(), "scenes/devtools/CheatService.yaml");
        engine::SceneObject* original = run->engine.GetWorld().Find("CheatService", true);
        ASSERT_NE(original, nullptr);
        run->container.Bind<engine::Container>().FromExisting(&run->container);
        if (bind) bind(run->container);
        run->container.Bind<CheatService>().AsSingleInstance().Eager().FromTemplateCopy(*original).InjectWith(
            &CheatService::Construct);
        run->container.Build();
        service = run->container.Resolve<CheatService>();
        Frame();
    }
    static std::string TrustedId() { return Core::TrustedDevicesData::DevicesIds().front(); }

    void Frame() { run->engine.Frame(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    engine::World& World() { return run->engine.GetWorld(); }
    engine::Input& Input() { return run->engine.GetInput(); }
    int Stored() const { return engine::Prefs::GetInt(CheatService::CHEAT_SERVICE_PREFS_KEY()); }
    // The live copy's object at a path below its root ("Canvas/ToolBar").
    engine::SceneObject* Part(const std::string& path) const { return service->Object().FindChild(path); }

    struct Run {
        engine::Engine engine;
        engine::Container container;
    };

    const fs::path dataDir = fs::temp_directory_path() / ("cheats-test-" + std::to_string(::getpid()));
    std::optional<engine::Device> device;
    engine::LogCapture log;
    std::unique_ptr<Run> run;
    CheatService* service = nullptr;
};

}  // namespace Kesto_common::Cheats::Testing

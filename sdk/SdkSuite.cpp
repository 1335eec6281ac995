/*
 * Owns the SDKs of one run and passes the engine's focus and shutdown signals on to them. The
 * destructor and OnShutdown both go through Shutdown.
 */
#include "sdk/SdkSuite.h"

namespace sdk {

SdkSuite::SdkSuite(engine::Engine& engine_, const SandboxConfig& sandbox, uint64_t seed, engine::DataFolder dataFolder)
    : engine(engine_),
      admob(std::make_unique<admob::AdmobSdk>(engine_.Background(), seed, sandbox.admob)),
      yandex(std::make_unique<yandex::YandexSdk>(engine_.Background(), seed, sandbox.yandex)),
      engineads(std::make_unique<engineads::EngineAdsSdk>(engine_.Background(), seed, sandbox.engineads)),
      consent(std::make_unique<consent::ConsentSdk>(engine_.Background(), sandbox.consent, std::move(dataFolder))),
      sandbox(sandbox),
      seed(seed) {
    engine.AddService(this);
}

SdkSuite::~SdkSuite() {
    // Unregisters first, so the engine sends no focus change to SDKs that are stopping.
    engine.RemoveService(this);
    Shutdown();
}

void SdkSuite::Shutdown() {
    admob->Shutdown();
    yandex->Shutdown();
    engineads->Shutdown();
    consent->Shutdown();
    // The portal exists only after InstallPortalPage.
    if (portal) portal->Shutdown();
}

void SdkSuite::InstallPortalPage(engine::WebPage& page) {
    // A second call replaces the earlier portal and destroys it.
    portal = std::make_unique<page::PortalPage>(engine.Background(), seed, sandbox.page, page);
}

void SdkSuite::OnFocusLost() { admob->NotifyAppState(admob::AppState::Background); }

void SdkSuite::OnFocusGained() { admob->NotifyAppState(admob::AppState::Foreground); }

}  // namespace sdk

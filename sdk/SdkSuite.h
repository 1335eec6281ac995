#pragma once
// The stand-in SDKs of one run: Admob, Yandex, the engine vendor's network and the consent SDK, made from the
// sandbox and the program's seed on the loop's background work. The program makes the suite after the engine and
// shuts it down before anything that the SDKs call back is destroyed, so no callback reaches a dead object.
#include "engine/Engine.h"
#include "sdk/admob/AdmobSdk.h"
#include "sdk/consent/ConsentSdk.h"
#include "sdk/engineads/EngineAdsSdk.h"
#include "sdk/page/PortalPage.h"
#include "sdk/sandbox/SandboxConfig.h"
#include "sdk/yandex/YandexSdk.h"

#include <memory>

namespace sdk {

class SdkSuite : public engine::EngineService {
public:
    SdkSuite(engine::Engine& engine, const SandboxConfig& sandbox, uint64_t seed, engine::DataFolder dataFolder);
    ~SdkSuite() override;
    SdkSuite(const SdkSuite&) = delete;
    SdkSuite& operator=(const SdkSuite&) = delete;

    // Stops every SDK's worker; afterwards no SDK callback runs. Idempotent.
    void Shutdown();

    admob::AdmobSdk& Admob() { return *admob; }
    yandex::YandexSdk& Yandex() { return *yandex; }
    engineads::EngineAdsSdk& EngineAds() { return *engineads; }
    consent::ConsentSdk& Consent() { return *consent; }
    // A web store's page, natively: the sandbox's stand-in portal becomes `page`'s stand-in, for this run.
    void InstallPortalPage(engine::WebPage& page);

    // The window's focus is the app's state for Admob's app-state notifier.
    void OnFocusLost() override;
    void OnFocusGained() override;
    void OnShutdown() override { Shutdown(); }

private:
    engine::Engine& engine;
    std::unique_ptr<admob::AdmobSdk> admob;
    std::unique_ptr<yandex::YandexSdk> yandex;
    std::unique_ptr<engineads::EngineAdsSdk> engineads;
    std::unique_ptr<consent::ConsentSdk> consent;
    std::unique_ptr<page::PortalPage> portal;  // none unless installed
    const SandboxConfig sandbox;
    const uint64_t seed;
};

}  // namespace sdk

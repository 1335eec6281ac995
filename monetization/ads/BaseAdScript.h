#pragma once
// Base of one ad format of one network (the Admob interstitial, say): owned by its network's implementation, it
// loads, shows and reloads its ads on its own schedule. Its timed work runs on the shared sequence host, and what
// its SDK reports on other threads reaches it through the main-thread queue.
#include "appframe/config/AppConfig.h"
#include "appframe/services/IMainThreadExecutor.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "monetization/ads/AdsType.h"
#include "monetization/ads/BaseLogScript.h"

#include <functional>

class BaseAdScript : public BaseLogScript {
public:
    using AdsType = Kesto_common::AdsService::AdsType;
    using AppConfig = KestoSubmodules::KestoCommon::App::AppConfig;

    // Called once by the network after its SDK is ready: take the store's settings from
    // appConfig.MobileStoreConfigs[TargetStore::StoreId()], set ScriptName, keep the two services, start loading.
    virtual void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
                      const AppConfig& appConfig) = 0;
    // An ad is loaded and can be shown now.
    virtual bool IsReadyToShow() = 0;
    // This script's ad is on screen now.
    virtual bool IsExecutingNow() = 0;

    // Runs `action` on the main thread during a later frame (any thread).
    void CallInMainThread(std::function<void()> action);

    const AdsType adsType;  // the one format this script serves

protected:
    explicit BaseAdScript(AdsType adsType) : adsType(adsType) {}

    // The opening every script's Init shares: the target store's settings (kept as they were when the record has
    // none), the script's name in its lines, the "Init" line, and the two services it runs on.
    void BeginInit(const std::string& name, engine::Component* runner, IMainThreadExecutor* executor,
                   const AppConfig& appConfig, KestoSubmodules::KestoCommon::App::MobileStoreConfig& storeConfig);
    void SetSequenceRunner(engine::Component* runner) { sequenceRunner = runner; }
    void SetMaintThreadExecutor(IMainThreadExecutor* executor) { mainThreadExecutor = executor; }

    engine::SequenceHandle StartSequence(engine::Sequence sequence);
    // Harmless for a sequence that has ended or was never started.
    void StopSequence(engine::SequenceHandle sequence);
    // Waits `seconds` of real time (the game's time scale does not slow it), then runs `action` when there is one.
    // The returned sequence can be stopped before it fires. Wait(0, ...) acts in the next frame at the earliest.
    engine::SequenceHandle Wait(float seconds, std::function<void()> action);

    engine::Component* sequenceRunner = nullptr;           // the host of this script's timed sequences
    IMainThreadExecutor* mainThreadExecutor = nullptr;    // the main-thread queue
};

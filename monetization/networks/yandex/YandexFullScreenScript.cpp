#include "monetization/networks/yandex/YandexFullScreenScript.h"

#include "appframe/config/TargetStore.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

YandexFullScreenScript::~YandexFullScreenScript() {
    if (_waitForStartLoad) StopSequence(*_waitForStartLoad);
}

void YandexFullScreenScript::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    const auto it = appConfig.MobileStoreConfigs.find(StoreImplementations::Stores::TargetStore::StoreId());
    if (it != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = it->second;
    ScriptName(scriptName);
    ScriptLog("Init");
    SetSequenceRunner(runner);
    SetMaintThreadExecutor(executor);
    LoadAd();
}

void YandexFullScreenScript::RequestNewAdAfter(float seconds) {
    DestroyAd();
    if (_waitForStartLoad) return;
    _waitForStartLoad = Wait(seconds, [this] {
        LoadAd();
        _waitForStartLoad.reset();
    });
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex

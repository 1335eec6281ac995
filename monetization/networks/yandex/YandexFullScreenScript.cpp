/*
 * Loads an ad on Init and later swaps it after a delay, leaving the actual loading and destroying
 * to the derived class.
 */
#include "monetization/networks/yandex/YandexFullScreenScript.h"

#include "appframe/config/TargetStore.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

YandexFullScreenScript::~YandexFullScreenScript() {
    // The pending load would call LoadAd on this object, so it must not outlive it.
    if (_waitForStartLoad) StopSequence(*_waitForStartLoad);
}

void YandexFullScreenScript::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    BeginInit(scriptName, runner, executor, appConfig, _mobileStoreConfig);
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

#pragma once
// Admob's app-open ads: shown by the script itself when the app comes back to the foreground, unless paused or not
// loaded; never on a show request of the ads service. Every show that raised OnBeforeShow ends in one OnAfterClose.
#include "engine/core/Event.h"
#include "monetization/networks/admob/AdmobFullScreenScript.h"
#include "sdk/admob/AppState.h"
#include "sdk/core/SdkEvent.h"

#include <functional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobAppOpen : public AdmobFullScreenScript {
public:
    AdmobAppOpen() : AdmobFullScreenScript(AdsType::AppOpen, "Admob - AppOpen", true) {}
    ~AdmobAppOpen() override;

    // Does nothing at all when the store's settings do not use app-open ads.
    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    void Show(std::function<void()> callback);
    void OnAppStateChanged(sdk::admob::AppState state);
    void OnFailedToOpen(const std::string& message) override;
    void OnClosed() override;

    engine::Event<> OnBeforeShow;
    engine::Event<> OnAfterClose;
    // Write-only: while true no app-open ad is shown.
    void IsPaused(bool paused) { _isPaused = paused; }

protected:
    void RequestAd(const sdk::admob::AdRequest& request) override;

private:
    std::function<void()> _onClose;  // the callback of the current show, usually none
    bool _isPaused = false;           // the ads service holds app-open ads back
    sdk::SdkEvent<sdk::admob::AppState>::Token appStateToken = 0;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob

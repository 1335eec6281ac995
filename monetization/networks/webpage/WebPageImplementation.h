#pragma once
// The embedding web page's ad SDK as one ad source, on the web stores: the page shows interstitials and rewarded
// ads when the game sends it ShowAdsInterstitial or ShowAdsReward through the command bridge, and answers with
// their open, close, reward and failure. It serves once the page has reported its SDK up (SdkInited). The game's
// language is the page's: asked for with GetCurrentLanguage when the source is made, and followed whenever the page
// sends SetCurrentLanguage. No banners, no rewarded interstitials, no app-open ads.
#include "appframe/config/AppConfig.h"
#include "appframe/externalcmds/IExternalCmdsService.h"
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/networks/webpage/WebPageInterstitial.h"
#include "monetization/networks/webpage/WebPageReward.h"

#include <memory>
#include <vector>

namespace engine {
class Container;
}

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

class WebPageImplementation : public IAdsImplementation {
public:
    explicit WebPageImplementation(engine::Container& diContainer);
    ~WebPageImplementation() override;

    std::string ImplId() const override { return "WebPage"; }
    std::string Description() const override { return "The page's ad SDK, through the command bridge"; }
    std::string PriorityId() const override { return "webpage"; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override { _reward.Show(std::move(closeCallback)); }
    // The page has no rewarded interstitial: the callback answers false at once.
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Vector2 GetBannerSize() override { return {0, 0}; }
    void AppOpen_IsPaused(bool) override {}
    engine::Event<>& AppOpen_OnBeforeShow() override { return _appOpenOnBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _appOpenOnAfterClose; }
    bool IsReadyForShow(AdsType adsType) override;
    bool IsExecutionNow(AdsType adsType) override;

    // The language a page's code names ("ru", "ru-RU", "RU_ru" give "ru"); empty for text that is no language code.
    static std::string LanguageOf(const std::string& pageCode);

private:
    void OnPageCommand(ExternalCmds::ExternalRecieveCmdId cmd, const std::string& text);
    void FollowLanguage(const std::string& pageCode);
    BaseAdScript* ScriptOf(AdsType adsType) const;

    engine::Container& _diContainer;
    ExternalCmds::IExternalCmdsService& _externalCmdsService;
    App::AppConfig _appConfig;                         // from the container's provider
    bool _sdkInited = false;                           // the page reported its SDK up (and not down since)
    WebPageInterstitial _interstitial;
    WebPageReward _reward;
    std::vector<BaseAdScript*> _ads;                   // the started scripts, after Init
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // the bridge's handlers act only while it holds
    engine::Event<> _appOpenOnBeforeShow;              // never raised
    engine::Event<> _appOpenOnAfterClose;              // never raised
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage

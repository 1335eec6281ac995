/*
 * Turns the page's commands into ad state and the ads service's calls into shows. The constructor
 * subscribes to the bridge, Init starts the scripts of the requested formats, and OnPageCommand
 * routes interstitial and reward answers to their scripts. Both scripts hold a reference to
 * _sdkInited, so the page's report changes their readiness at once. Language codes take a separate
 * path, through GetCurrentLang to the device's language override.
 */
#include "monetization/networks/webpage/WebPageImplementation.h"

#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

#include <cctype>
#include <set>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

using ExternalCmds::ExternalRecieveCmdId;
using General::Scripts::GlobalSequenceRunner;

WebPageImplementation::WebPageImplementation(engine::Container& diContainer)
    : _diContainer(diContainer),
      _externalCmdsService(*diContainer.Resolve<ExternalCmds::IExternalCmdsService>()),
      _appConfig(diContainer.Resolve<App::Provider::IAppConfigProvider>()->AppConfig()),
      _interstitial(_externalCmdsService, _sdkInited),
      _reward(_externalCmdsService, _sdkInited) {
    // The bridge outlives this source or not (shutdown order): its handlers check that the source is still there
    // instead of the source reaching into a bridge that may be gone.
    std::weak_ptr<bool> alive = _alive;
    // The weak pointer is tested first, so a command arriving after the source's end returns
    // before the captured object is used.
    _externalCmdsService.OnExternalCmdRecieved().Add([this, alive](ExternalRecieveCmdId cmd, const std::string& text) {
        if (alive.lock()) OnPageCommand(cmd, text);
    });
    _externalCmdsService.GetCurrentLang([this, alive](const std::string& code) {
        if (alive.lock()) FollowLanguage(code);
    });
}

// Reset in the body, before the members are destroyed: the handlers' lock fails from here on.
WebPageImplementation::~WebPageImplementation() { _alive.reset(); }

void WebPageImplementation::Init(const std::vector<AdsType>& adsTypes) {
    auto* runner = _diContainer.Resolve<GlobalSequenceRunner>();
    auto* executor = _diContainer.Resolve<IMainThreadExecutor>();
    // The set drops duplicates, so a format listed twice is started once. A format left out never
    // enters _ads: it counts as not ready, and Show on its script is refused because its Init has
    // not run.
    const std::set<AdsType> requested(adsTypes.begin(), adsTypes.end());
    for (BaseAdScript* script : std::initializer_list<BaseAdScript*>{&_interstitial, &_reward})
        if (requested.count(script->adsType)) {
            _ads.push_back(script);
            script->Init(runner, executor, _appConfig);
        }
}

void WebPageImplementation::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    if (closeCallback) closeCallback(false);
    engine::Log::Error("WebPage cannot support rewardInterstitial");
}

BaseAdScript* WebPageImplementation::ScriptOf(AdsType adsType) const {
    for (BaseAdScript* script : _ads)
        if (script->adsType == adsType) return script;
    // Null before Init or for a format it did not start; both queries below turn that into false.
    return nullptr;
}

bool WebPageImplementation::IsReadyForShow(AdsType adsType) {
    BaseAdScript* script = ScriptOf(adsType);
    return script && script->IsReadyToShow();
}

bool WebPageImplementation::IsExecutionNow(AdsType adsType) {
    BaseAdScript* script = ScriptOf(adsType);
    return script && script->IsExecutingNow();
}

void WebPageImplementation::OnPageCommand(ExternalRecieveCmdId cmd, const std::string& text) {
    switch (cmd) {
        case ExternalRecieveCmdId::Inited:
            // Any text other than exactly "Inited" marks the SDK down again. A show already
            // pending can still end, as the scripts' answers do not check this flag.
            _sdkInited = text == "Inited";
            engine::Log::Info("WebPage - the page's SDK is {}", _sdkInited ? "up" : "not up");
            break;
        case ExternalRecieveCmdId::SetCurrentLanguage: break;  // the language callback has it already
        case ExternalRecieveCmdId::OnAdsInterstitialOpen:
        case ExternalRecieveCmdId::OnAdsInterstitialClose:
        case ExternalRecieveCmdId::OnAdsInterstitialFailed: _interstitial.OnPageAnswer(cmd, text); break;
        case ExternalRecieveCmdId::OnAdsRewardOpen:
        case ExternalRecieveCmdId::OnAdsRewardClose:
        case ExternalRecieveCmdId::OnAdsRewardRecieved:
        case ExternalRecieveCmdId::OnAdsRewardFailed: _reward.OnPageAnswer(cmd, text); break;
        default: break;
    }
}

// Lowers the letters up to the first '-' or '_': "pt-BR" gives "pt". "en1" fails at the digit,
// while "e" and "russian" fail on length.
std::string WebPageImplementation::LanguageOf(const std::string& pageCode) {
    std::string language;
    for (const char c : pageCode) {
        if (c == '-' || c == '_') break;
        // The cast is needed because isalpha and tolower are undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language.size() == 2 || language.size() == 3 ? language : std::string();
}

void WebPageImplementation::FollowLanguage(const std::string& pageCode) {
    const std::string language = LanguageOf(pageCode);
    // An unusable code leaves the override alone, including one set by an earlier code.
    if (language.empty()) {
        engine::Log::Info("WebPage - the page's language \"{}\" is no language code: kept the device's", pageCode);
        return;
    }
    engine::Log::Info("WebPage - language {}", language);
    engine::Platform::GetDevice().SetLanguageOverride(language);
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage

#pragma once
// The component an embedding web page talks to: outgoing requests become page calls, page calls become typed
// notifications, and each answer goes to the callback stored for its kind. Stored callbacks are kept, so a second
// answer of a kind reaches the same callback again. Its page is the platform's (engine::WebPage): the browser's page
// in a web build; natively none, so sending does nothing there unless a stand-in page is installed.
#include "appframe/externalcmds/IExternalCmdsService.h"
#include "engine/platform/WebPage.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace KestoSubmodules::KestoCommon::ExternalCmds {

class ExternalCmdsService : public engine::Component, public IExternalCmdsService {
public:
    // A page text longer than this is refused: answers are codes, domains and short reasons.
    static constexpr std::size_t MAX_PAGE_TEXT = 1024;

    // Hears the platform's page while it lives.
    void OnCreated() override;
    void OnDestroyed() override;

    engine::Event<ExternalRecieveCmdId, const std::string&>& OnExternalCmdRecieved() override {
        return onExternalCmdRecieved;
    }
    void Send(ExternalSendingCmdId cmdId) override;
    void GetAutentificationState(std::function<void(bool)> result) override;
    void TryToLogin(std::function<void(bool)> result) override;
    void GetRateAvailiableState(std::function<void(bool)> result) override;
    void ShowRateNativeDialog() override;
    void GetCurrentLang(std::function<void(const std::string&)> result) override;
    void GetCurrentDomain(std::function<void(const std::string&)> domain) override;

    // Replaces the platform's page for this service's calls (tests); empty: the platform's page.
    std::function<void(std::string_view functionName)> pageFunctions;

    // The page calls these by name, with at most one text argument.
    void Recieve(const std::string& cmdName);
    void SetUserAutentificatedState(const std::string& state);
    void OnAutentificationClose(const std::string& state);
    void SetRateAvailiableState(const std::string& state);
    void SetCurrentLanguage(const std::string& language);
    void SetDomain(const std::string& domain);
    void SdkInited();
    void SdkIsNotInited();
    void OnAdsInterstitialOpen();
    void OnAdsInterstitialClose();
    void OnAdsInterstitialFailed();
    void OnAdsRewardOpen();
    void OnAdsRewardRecieved();
    void OnAdsRewardClose();
    void OnAdsRewardFailed(const std::string& reason);
    void RateAvailiable();
    void RateUnavailiable();
    void UserLogined();
    void UserUnlogined();

    // The platform's delivery of a page call: the method of that name with the argument; false when no method of
    // this component has that name (nothing happens then).
    bool CallFromPage(std::string_view method, const std::string& argument);
    // A call as the page made it, checked first: an unknown method, a text where the method takes none, no text
    // where it takes one, or a text that is no UTF-8 of at most MAX_PAGE_TEXT bytes is one line and dropped.
    // True when it reached its method.
    bool ReceivePageCall(const engine::PageCall& call);

private:
    void Raise(ExternalRecieveCmdId cmd, const std::string& text = {});
    // An answer nobody asked for is one line and goes nowhere.
    static void Answer(const std::function<void(bool)>& callback, bool value, std::string_view answer);

    engine::WebPage* _page = nullptr;  // the platform's page this service hears, while it lives

    engine::Event<ExternalRecieveCmdId, const std::string&> onExternalCmdRecieved;
    std::function<void(bool)> _getAutentificationStateCallback;
    std::function<void(bool)> _tryToLoginCallback;
    std::function<void(bool)> _getRateAvailiableStateCallback;
    std::vector<std::function<void(const std::string&)>> _getCurrentLangCallback;
    std::function<void(const std::string&)> currentDomainGeted;
};

}  // namespace KestoSubmodules::KestoCommon::ExternalCmds

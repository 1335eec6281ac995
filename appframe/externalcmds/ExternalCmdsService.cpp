/*
 * Requests go out through Send, which calls a page function by name. Answers come back through
 * CallFromPage, which finds the method for a name in two tables and runs it. That method answers a
 * stored callback, raises the event, or, for language and domain, does both in that order. Each
 * request stores its callback before it sends, and an answer is matched to it by kind alone, since
 * no request number travels with either.
 */
#include "appframe/externalcmds/ExternalCmdsService.h"

#include "engine/log/Log.h"

#include <map>

namespace KestoSubmodules::KestoCommon::ExternalCmds {

void ExternalCmdsService::Send(ExternalSendingCmdId cmdId) {
    const auto name = ExternalCmds::Name(cmdId);
    // With no page, or a command without a name, the request ends here quietly: its callback stays
    // stored and no answer is made up for it, so a caller can't count on being called back.
    if (pageFunctions && !name.empty()) pageFunctions(name);
}

void ExternalCmdsService::GetAutentificationState(std::function<void(bool)> result) {
    // Stored before the send, because the page function may answer before it returns; in the other
    // order that answer would go to the earlier callback or to none.
    _getAutentificationStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetAutentificationState);
}

void ExternalCmdsService::TryToLogin(std::function<void(bool)> result) {
    // This one is answered through OnAutentificationClose, so its result does not reach the
    // GetAutentificationState callback.
    _tryToLoginCallback = std::move(result);
    Send(ExternalSendingCmdId::ShowAutentification);
}

void ExternalCmdsService::GetRateAvailiableState(std::function<void(bool)> result) {
    _getRateAvailiableStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetRateAvailiableState);
}

void ExternalCmdsService::ShowRateNativeDialog() { Send(ExternalSendingCmdId::ShowRateNative); }

void ExternalCmdsService::GetCurrentLang(std::function<void(const std::string&)> result) {
    // An empty callback is left out because SetCurrentLanguage calls every entry unchecked, and
    // calling an empty std::function throws. The request is still sent, and the event still brings
    // the language.
    if (result) _getCurrentLangCallback.push_back(std::move(result));
    Send(ExternalSendingCmdId::GetCurrentLanguage);
}

void ExternalCmdsService::GetCurrentDomain(std::function<void(const std::string&)> domain) {
    currentDomainGeted = std::move(domain);
    Send(ExternalSendingCmdId::GetCurrentDomain);
}

void ExternalCmdsService::Raise(ExternalRecieveCmdId cmd, const std::string& text) {
    onExternalCmdRecieved.Invoke(cmd, text);
}

void ExternalCmdsService::Answer(const std::function<void(bool)>& callback, bool value) {
    // The page may answer a kind that was never asked for; its callback is then empty and the
    // answer is dropped.
    if (callback) callback(value);
}

void ExternalCmdsService::Recieve(const std::string& cmdName) {
    const auto cmd = ParseRecieveCmd(cmdName);
    if (!cmd) {
        engine::Log::Info("ExternalCmdsService: Cannot parse cmd" + cmdName);
        return;
    }
    // A command that arrives by name carries no text, so listeners get the empty default.
    Raise(*cmd);
}

void ExternalCmdsService::SetUserAutentificatedState(const std::string& state) {
    // Only the exact text "true" means yes: "True", "1" and an empty text all answer false.
    Answer(_getAutentificationStateCallback, state == "true");
}

void ExternalCmdsService::OnAutentificationClose(const std::string& state) {
    Answer(_tryToLoginCallback, state == "true");
}

void ExternalCmdsService::SetRateAvailiableState(const std::string& state) {
    Answer(_getRateAvailiableStateCallback, state == "true");
}

void ExternalCmdsService::SetCurrentLanguage(const std::string& language) {
    const auto callbacks = _getCurrentLangCallback;  // a callback may ask again and add to the list
    // Entries stay in the list after an answer, so with two stored callbacks, two answers from the
    // page make four calls.
    for (const auto& callback : callbacks) callback(language);
    Raise(ExternalRecieveCmdId::SetCurrentLanguage, language);
}

void ExternalCmdsService::SetDomain(const std::string& domain) {
    if (currentDomainGeted) currentDomainGeted(domain);
    Raise(ExternalRecieveCmdId::SetDomain, domain);
}

// Both outcomes raise the same command, so a listener has to read the text to tell them apart.
void ExternalCmdsService::SdkInited() { Raise(ExternalRecieveCmdId::Inited, "Inited"); }
void ExternalCmdsService::SdkIsNotInited() { Raise(ExternalRecieveCmdId::Inited, "NotInited"); }
void ExternalCmdsService::OnAdsInterstitialOpen() { Raise(ExternalRecieveCmdId::OnAdsInterstitialOpen); }
void ExternalCmdsService::OnAdsInterstitialClose() { Raise(ExternalRecieveCmdId::OnAdsInterstitialClose); }
void ExternalCmdsService::OnAdsInterstitialFailed() { Raise(ExternalRecieveCmdId::OnAdsInterstitialFailed); }
void ExternalCmdsService::OnAdsRewardOpen() { Raise(ExternalRecieveCmdId::OnAdsRewardOpen); }
void ExternalCmdsService::OnAdsRewardRecieved() { Raise(ExternalRecieveCmdId::OnAdsRewardRecieved); }
void ExternalCmdsService::OnAdsRewardClose() { Raise(ExternalRecieveCmdId::OnAdsRewardClose); }
void ExternalCmdsService::OnAdsRewardFailed(const std::string& reason) {
    Raise(ExternalRecieveCmdId::OnAdsRewardFailed, reason);
}
// Shares its callback with SetRateAvailiableState: this call has the same effect as that one with
// "true".
void ExternalCmdsService::RateAvailiable() { Answer(_getRateAvailiableStateCallback, true); }
void ExternalCmdsService::RateUnavailiable() { Answer(_getRateAvailiableStateCallback, false); }
void ExternalCmdsService::UserLogined() { Answer(_getAutentificationStateCallback, true); }
void ExternalCmdsService::UserUnlogined() { Answer(_getAutentificationStateCallback, false); }

bool ExternalCmdsService::CallFromPage(std::string_view method, const std::string& argument) {
    using Self = ExternalCmdsService;
    using WithText = void (Self::*)(const std::string&);
    using Plain = void (Self::*)();
    // Built once, on the first call. The string_view keys point at literals, which live as long as
    // the program.
    static const std::map<std::string_view, WithText> withText = {
        {"Recieve", &Self::Recieve},
        {"SetUserAutentificatedState", &Self::SetUserAutentificatedState},
        {"OnAutentificationClose", &Self::OnAutentificationClose},
        {"SetRateAvailiableState", &Self::SetRateAvailiableState},
        {"SetCurrentLanguage", &Self::SetCurrentLanguage},
        {"SetDomain", &Self::SetDomain},
        {"OnAdsRewardFailed", &Self::OnAdsRewardFailed},
    };
    // A separate table because a pointer to a method without parameters has a different type from
    // one that takes text.
    static const std::map<std::string_view, Plain> plain = {
        {"SdkInited", &Self::SdkInited},
        {"SdkIsNotInited", &Self::SdkIsNotInited},
        {"OnAdsInterstitialOpen", &Self::OnAdsInterstitialOpen},
        {"OnAdsInterstitialClose", &Self::OnAdsInterstitialClose},
        {"OnAdsInterstitialFailed", &Self::OnAdsInterstitialFailed},
        {"OnAdsRewardOpen", &Self::OnAdsRewardOpen},
        {"OnAdsRewardRecieved", &Self::OnAdsRewardRecieved},
        {"OnAdsRewardClose", &Self::OnAdsRewardClose},
        {"RateAvailiable", &Self::RateAvailiable},
        {"RateUnavailiable", &Self::RateUnavailiable},
        {"UserLogined", &Self::UserLogined},
        {"UserUnlogined", &Self::UserUnlogined},
    };
    // Names must match exactly, including case. No name is in both tables, so the search order
    // does not affect the result.
    if (const auto it = withText.find(method); it != withText.end()) {
        (this->*(it->second))(argument);
        return true;
    }
    // The argument is ignored for these methods.
    if (const auto it = plain.find(method); it != plain.end()) {
        (this->*(it->second))();
        return true;
    }
    return false;
}

}  // namespace KestoSubmodules::KestoCommon::ExternalCmds

/*
 * Sends named commands to the embedding page and turns the page's calls into answers and events
 * for the game. A request stores its callback and then sends its command. The page's reply enters
 * through ReceivePageCall, which checks it against two method tables before CallFromPage runs the
 * member found. That member answers a stored callback, raises onExternalCmdRecieved, or, for
 * language and domain, does both.
 */
#include "appframe/externalcmds/ExternalCmdsService.h"

#include "engine/log/Log.h"

#include <cstdint>
#include <map>

namespace KestoSubmodules::KestoCommon::ExternalCmds {

namespace {

using WithText = void (ExternalCmdsService::*)(const std::string&);
using Plain = void (ExternalCmdsService::*)();

// Methods the page may call with a text. Together with PlainMethods this is the full list of names
// a page can reach, so a new page method needs an entry in one of them. The keys view string
// literals, which live as long as the program.
const std::map<std::string_view, WithText>& MethodsWithText() {
    using Self = ExternalCmdsService;
    static const std::map<std::string_view, WithText> methods = {
        {"Recieve", &Self::Recieve},
        {"SetUserAutentificatedState", &Self::SetUserAutentificatedState},
        {"OnAutentificationClose", &Self::OnAutentificationClose},
        {"SetRateAvailiableState", &Self::SetRateAvailiableState},
        {"SetCurrentLanguage", &Self::SetCurrentLanguage},
        {"SetDomain", &Self::SetDomain},
        {"OnAdsRewardFailed", &Self::OnAdsRewardFailed},
    };
    return methods;
}

// Methods called without a text. A name should stand in one table only: both lookups try the text
// table first, so an entry here under the same name would never run.
const std::map<std::string_view, Plain>& PlainMethods() {
    using Self = ExternalCmdsService;
    static const std::map<std::string_view, Plain> methods = {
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
    return methods;
}

// Decodes each character to check its value as well as its byte pattern. For E2 82 AC the lead
// byte gives extra 2 and point 0x02; the next bytes make it 0x82 and then 0x20AC, which is at
// least 0x800 and so accepted. An empty text passes.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t point = 0;
        if (c < 0x80) extra = 0, point = c;
        else if ((c & 0xE0) == 0xC0) extra = 1, point = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, point = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, point = c & 0x07;
        else return false;
        // i + extra is the index of the character's last byte; without this check a text cut off
        // in mid-character would be read past its end.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past Unicode's end are no UTF-8.
        static constexpr std::uint32_t LEAST[] = {0, 0x80, 0x800, 0x10000};
        // LEAST is indexed by the number of following bytes: C0 80 decodes to 0 with extra 1, and
        // 0 is below 0x80, so it is refused.
        if (point < LEAST[extra] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

// A page's text as a log line shows it: printable ASCII, other bytes as '?', at most 64 of them.
std::string Shown(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, 64)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > 64) shown += "...";
    return shown;
}

}  // namespace

// The receiver captures this, so OnDestroyed has to replace it while the page still runs. Without
// a page no receiver is set.
void ExternalCmdsService::OnCreated() {
    _page = engine::WebPage::Current();
    if (_page) _page->SetReceiver([this](const engine::PageCall& call) { ReceivePageCall(call); });
}

void ExternalCmdsService::OnDestroyed() {
    // The page may have gone first (a test's); only the one still running is told.
    if (_page && engine::WebPage::Current() == _page) _page->SetReceiver({});
    _page = nullptr;
}

// pageFunctions, when set, takes the command in place of the page. Otherwise the current page is
// looked up afresh; with none, the command is dropped and a callback stored for it gets no answer
// from this call.
void ExternalCmdsService::Send(ExternalSendingCmdId cmdId) {
    const auto name = ExternalCmds::Name(cmdId);
    if (name.empty()) return;
    if (pageFunctions) pageFunctions(name);
    else if (engine::WebPage* page = engine::WebPage::Current()) page->Call(name);
}

// The callback is stored before sending, so an answer that arrives while Send is still running
// finds it. There is one slot: a second request replaces the first one's callback. Login and
// rating requests work the same way.
void ExternalCmdsService::GetAutentificationState(std::function<void(bool)> result) {
    _getAutentificationStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetAutentificationState);
}

void ExternalCmdsService::TryToLogin(std::function<void(bool)> result) {
    _tryToLoginCallback = std::move(result);
    Send(ExternalSendingCmdId::ShowAutentification);
}

void ExternalCmdsService::GetRateAvailiableState(std::function<void(bool)> result) {
    _getRateAvailiableStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetRateAvailiableState);
}

void ExternalCmdsService::ShowRateNativeDialog() { Send(ExternalSendingCmdId::ShowRateNative); }

// Askers are collected here rather than replaced, so several can wait for the language. An empty
// function must stay out of the list, because SetCurrentLanguage calls its entries without testing
// them.
void ExternalCmdsService::GetCurrentLang(std::function<void(const std::string&)> result) {
    if (result) _getCurrentLangCallback.push_back(std::move(result));
    Send(ExternalSendingCmdId::GetCurrentLanguage);
}

// An empty function is allowed: SetDomain tests the slot before calling it.
void ExternalCmdsService::GetCurrentDomain(std::function<void(const std::string&)> domain) {
    currentDomainGeted = std::move(domain);
    Send(ExternalSendingCmdId::GetCurrentDomain);
}

void ExternalCmdsService::Raise(ExternalRecieveCmdId cmd, const std::string& text) {
    onExternalCmdRecieved.Invoke(cmd, text);
}

// The answer's name serves the log line only. An empty callback counts as no request.
void ExternalCmdsService::Answer(const std::function<void(bool)>& callback, bool value, std::string_view answer) {
    if (!callback) {
        engine::Log::Info("ExternalCmdsService: no request waits for the answer {}: dropped", answer);
        return;
    }
    callback(value);
}

// Only raises the event and leaves the stored callbacks alone: Recieve with "UserLogined" informs
// the event's listeners, while the page method UserLogined answers the callback.
void ExternalCmdsService::Recieve(const std::string& cmdName) {
    const auto cmd = ParseRecieveCmd(cmdName);
    if (!cmd) {
        engine::Log::Info("ExternalCmdsService: Cannot parse cmd" + cmdName);
        return;
    }
    Raise(*cmd);
}

// Only the exact text "true" means yes; "True", "1" and an empty text all answer false. The next
// two methods follow the same rule.
void ExternalCmdsService::SetUserAutentificatedState(const std::string& state) {
    Answer(_getAutentificationStateCallback, state == "true", "SetUserAutentificatedState");
}

void ExternalCmdsService::OnAutentificationClose(const std::string& state) {
    Answer(_tryToLoginCallback, state == "true", "OnAutentificationClose");
}

void ExternalCmdsService::SetRateAvailiableState(const std::string& state) {
    Answer(_getRateAvailiableStateCallback, state == "true", "SetRateAvailiableState");
}

// A callback added during the loop is not called in this round, as the loop runs over the copy.
// The event follows once the callbacks have returned.
void ExternalCmdsService::SetCurrentLanguage(const std::string& language) {
    const auto callbacks = _getCurrentLangCallback;  // a callback may ask again and add to the list
    for (const auto& callback : callbacks) callback(language);
    Raise(ExternalRecieveCmdId::SetCurrentLanguage, language);
}

void ExternalCmdsService::SetDomain(const std::string& domain) {
    if (currentDomainGeted) currentDomainGeted(domain);
    Raise(ExternalRecieveCmdId::SetDomain, domain);
}

void ExternalCmdsService::SdkInited() { Raise(ExternalRecieveCmdId::Inited, "Inited"); }
// Shares its command with SdkInited, so listeners must read the text to tell success from failure.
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
// The four methods from here on fill the same slots as the forms with a text: RateAvailiable
// answers as SetRateAvailiableState does for "true".
void ExternalCmdsService::RateAvailiable() { Answer(_getRateAvailiableStateCallback, true, "RateAvailiable"); }
void ExternalCmdsService::RateUnavailiable() { Answer(_getRateAvailiableStateCallback, false, "RateUnavailiable"); }
void ExternalCmdsService::UserLogined() { Answer(_getAutentificationStateCallback, true, "UserLogined"); }
void ExternalCmdsService::UserUnlogined() { Answer(_getAutentificationStateCallback, false, "UserUnlogined"); }

// The result tells whether the name is known, not whether the call had an effect: Recieve with an
// unknown command still gives true. The argument is ignored for a plain method, and its text is
// not checked here.
bool ExternalCmdsService::CallFromPage(std::string_view method, const std::string& argument) {
    if (const auto it = MethodsWithText().find(method); it != MethodsWithText().end()) {
        (this->*(it->second))(argument);
        return true;
    }
    if (const auto it = PlainMethods().find(method); it != PlainMethods().end()) {
        (this->*(it->second))();
        return true;
    }
    return false;
}

// Runs nothing until name, presence of text, length and encoding have all passed; a refusal is
// logged and returns false.
bool ExternalCmdsService::ReceivePageCall(const engine::PageCall& call) {
    const bool takesText = MethodsWithText().contains(call.method);
    // The name comes from the page, so it is logged through Shown, which keeps control characters
    // and long texts out of the log.
    const auto refuse = [&](std::string_view why) {
        engine::Log::Info("ExternalCmdsService: page call \"{}\" {}: dropped", Shown(call.method), why);
        return false;
    };
    if (!takesText && !PlainMethods().contains(call.method)) return refuse("is no method of the game");
    if (takesText && !call.text) return refuse("needs a text");
    // An empty text counts as none, so a page may pass "" to a plain method.
    if (!takesText && call.text && !call.text->empty()) return refuse("takes no text");
    // The length is tested first, so IsUtf8 never scans more than MAX_PAGE_TEXT bytes.
    if (call.text && (call.text->size() > MAX_PAGE_TEXT || !IsUtf8(*call.text)))
        return refuse(fmt::format("has a text that is no UTF-8 of at most {} bytes", MAX_PAGE_TEXT));
    return CallFromPage(call.method, call.text.value_or(std::string()));
}

}  // namespace KestoSubmodules::KestoCommon::ExternalCmds

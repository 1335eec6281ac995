/*
 * Exercises the bridge between the game and its hosting page in both directions. Outgoing requests
 * call a page function by name and may store a callback. Incoming calls arrive either by method
 * name through CallFromPage or directly on the service's methods, and they run stored callbacks,
 * raise the typed event, or do both. The tests play the page themselves, so an answer comes only
 * when a test makes the call.
 */
#include "appframe/externalcmds/ExternalCmdsService.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KestoSubmodules::KestoCommon::ExternalCmds {
namespace {

// Records both sides of the bridge: pageCalls holds what the game asked of the page, events what
// the service told the game. An event is written as its name with the text in brackets, for
// example SetDomain(example.org). The handlers capture this, so they write straight into the
// fixture's vectors.
class ExternalCmdsServiceTest : public ::testing::Test {
protected:
    ExternalCmdsServiceTest() {
        service.pageFunctions = [this](std::string_view name) { pageCalls.emplace_back(name); };
        service.OnExternalCmdRecieved().Add([this](ExternalRecieveCmdId cmd, const std::string& text) {
            events.push_back(std::string(Name(cmd)) + "(" + text + ")");
        });
    }
    ExternalCmdsService service;
    std::vector<std::string> pageCalls, events, answers;
    engine::LogCapture log;
};

// The page's names do not always match the method's: TryToLogin calls ShowAutentification and
// GetCurrentLang calls GetCurrentLanguage. The order of pageCalls also shows that each request
// makes exactly one call, at once.
TEST_F(ExternalCmdsServiceTest, RequestsCallThePageFunctionOfTheirCommand) {
    service.Send(ExternalSendingCmdId::ShowBanner);
    service.GetAutentificationState([](bool) {});
    service.TryToLogin([](bool) {});
    service.GetRateAvailiableState([](bool) {});
    service.ShowRateNativeDialog();
    service.GetCurrentLang([](const std::string&) {});
    service.GetCurrentDomain([](const std::string&) {});
    EXPECT_EQ(pageCalls, (std::vector<std::string>{"ShowBanner", "GetAutentificationState", "ShowAutentification",
                                                   "GetRateAvailiableState", "ShowRateNative", "GetCurrentLanguage",
                                                   "GetCurrentDomain"}));
}

TEST_F(ExternalCmdsServiceTest, WithoutAPageSendingDoesNothing) {
    // A separate service, because the fixture's already has pageFunctions set. Both calls must
    // return quietly, and the callback must not run with an invented answer.
    ExternalCmdsService alone;
    alone.Send(ExternalSendingCmdId::ShowAdsReward);
    alone.GetCurrentDomain([&](const std::string&) { answers.push_back("called"); });
    EXPECT_TRUE(answers.empty());
}

struct PageCall {
    const char* method;
    const char* argument;
    const char* event;  // what the game hears, "" for nothing
};

TEST_F(ExternalCmdsServiceTest, PageCallsBecomeTypedNotifications) {
    const PageCall table[] = {
        {"Recieve", "Focused", "Focused()"},
        {"Recieve", "UnFocus", "UnFocus()"},
        {"Recieve", "focused", ""},  // names are exact
        {"Recieve", "4", ""},        // numbers are no member names
        {"Recieve", "", ""},
        {"SdkInited", "", "Inited(Inited)"},
        {"SdkIsNotInited", "", "Inited(NotInited)"},
        {"OnAdsInterstitialOpen", "", "OnAdsInterstitialOpen()"},
        {"OnAdsInterstitialClose", "", "OnAdsInterstitialClose()"},
        {"OnAdsInterstitialFailed", "", "OnAdsInterstitialFailed()"},
        {"OnAdsRewardOpen", "", "OnAdsRewardOpen()"},
        {"OnAdsRewardRecieved", "", "OnAdsRewardRecieved()"},
        {"OnAdsRewardClose", "", "OnAdsRewardClose()"},
        {"OnAdsRewardFailed", "no fill", "OnAdsRewardFailed(no fill)"},
        {"SetCurrentLanguage", "ru", "SetCurrentLanguage(ru)"},
        {"SetDomain", "example.org", "SetDomain(example.org)"},
    };
    for (const auto& call : table) {
        events.clear();
        // True means the method name is known, not that its argument was understood: Recieve with
        // "focused" still returns true although no event follows.
        EXPECT_TRUE(service.CallFromPage(call.method, call.argument)) << call.method;
        // An empty event text becomes an empty list, so such a row demands silence, while the
        // others demand exactly one event.
        const std::vector<std::string> expected =
            *call.event ? std::vector<std::string>{call.event} : std::vector<std::string>{};
        EXPECT_EQ(events, expected) << call.method << " " << call.argument;
    }
    EXPECT_FALSE(service.CallFromPage("NoSuchMethod", "x"));
}

TEST_F(ExternalCmdsServiceTest, AnUnknownCommandNameOnlyWritesItsLine) {
    service.Recieve("focused");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The rejected name follows "cmd" directly, without a space, so the text must match to the
    // letter.
    EXPECT_EQ(log.Lines()[0], "ExternalCmdsService: Cannot parse cmdfocused");
    EXPECT_TRUE(events.empty());
}

// "True", "1" and "true " with its trailing space all count as no. The argument-free calls reuse
// the same callbacks: RateAvailiable and RateUnavailiable answer the rate request, while
// UserLogined and UserUnlogined answer the GetAutentificationState callback and not the one given
// to TryToLogin.
TEST_F(ExternalCmdsServiceTest, YesNoAnswersAreTrueOnlyForExactlyTrue) {
    service.GetAutentificationState([&](bool v) { answers.push_back(std::string("auth ") + (v ? "yes" : "no")); });
    service.TryToLogin([&](bool v) { answers.push_back(std::string("login ") + (v ? "yes" : "no")); });
    service.GetRateAvailiableState([&](bool v) { answers.push_back(std::string("rate ") + (v ? "yes" : "no")); });
    service.SetUserAutentificatedState("True");
    service.SetUserAutentificatedState("true");
    service.OnAutentificationClose("1");
    service.OnAutentificationClose("true");
    service.SetRateAvailiableState("true ");
    service.RateAvailiable();
    service.RateUnavailiable();
    service.UserLogined();
    service.UserUnlogined();
    EXPECT_EQ(answers, (std::vector<std::string>{"auth no", "auth yes", "login no", "login yes", "rate no",
                                                 "rate yes", "rate no", "auth yes", "auth no"}));
}

TEST_F(ExternalCmdsServiceTest, ALaterRequestReplacesTheCallbackAndAnswersKeepReachingIt) {
    service.GetCurrentDomain([&](const std::string& d) { answers.push_back("a " + d); });
    // The domain keeps one callback, so "a" is dropped before any answer arrives and "b" hears
    // both.
    service.GetCurrentDomain([&](const std::string& d) { answers.push_back("b " + d); });
    service.SetDomain("one.example");
    service.SetDomain("two.example");  // stored callbacks are never cleared
    EXPECT_EQ(answers, (std::vector<std::string>{"b one.example", "b two.example"}));
    EXPECT_EQ(events, (std::vector<std::string>{"SetDomain(one.example)", "SetDomain(two.example)"}));
}

// Unlike the domain request, the language request keeps every callback, and one answer runs them
// in the order they were added.
TEST_F(ExternalCmdsServiceTest, LanguageCallbacksAddUpAndAllHearOneAnswerBeforeTheEvent) {
    for (const char* who : {"first", "second", "third"})
        service.GetCurrentLang([&, who](const std::string& lang) { answers.push_back(std::string(who) + " " + lang); });
    // A second subscriber beside the fixture's. It writes to the same vector as the callbacks,
    // which makes their relative order visible.
    service.OnExternalCmdRecieved().Add([&](ExternalRecieveCmdId, const std::string&) { answers.push_back("event"); });
    service.SetCurrentLanguage("en");
    EXPECT_EQ(answers, (std::vector<std::string>{"first en", "second en", "third en", "event"}));
}

TEST_F(ExternalCmdsServiceTest, AnswersNobodyAskedForAreSkipped) {
    service.SetUserAutentificatedState("true");
    service.SetRateAvailiableState("true");
    service.SetCurrentLanguage("en");
    service.SetDomain("x");
    service.UserLogined();
    EXPECT_TRUE(answers.empty());
    // Only language and domain answers also raise the event. The login and rate answers go to
    // callbacks alone, so without one they leave no trace.
    EXPECT_EQ(events, (std::vector<std::string>{"SetCurrentLanguage(en)", "SetDomain(x)"}));
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::ExternalCmds

/*
 * Checks the command bridge between the game and the web page around it, in both directions.
 * Requests leave as the name of a page function, and answers come back through the service's
 * methods, called directly, by name through CallFromPage, or through ReceivePageCall, which also
 * checks the call's shape. An answer can reach a stored callback, raise a typed notification, or
 * do both. The fixture records page calls, notifications and answers in vectors that are mostly
 * compared whole, so order counts as much as content. The last test uses the engine's own page,
 * where posted calls wait for the next frame.
 */
#include "appframe/externalcmds/ExternalCmdsService.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KestoSubmodules::KestoCommon::ExternalCmds {
namespace {

// Hooks both ends of one service: pageFunctions catches what goes out, the listener what comes in.
// A notification is stored as its name with the text in brackets, so one without text reads
// "Focused()".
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

// The page's names do not always match the methods: TryToLogin calls "ShowAutentification",
// GetCurrentLang calls "GetCurrentLanguage" and ShowRateNativeDialog calls "ShowRateNative".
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
    // A separate service, because the fixture's already has its pageFunctions set. With none set,
    // both the command and the request must return quietly, and the callback is not run.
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
    // Some methods share one command and differ only in its text: SdkInited and SdkIsNotInited
    // both raise Inited, with "Inited" or "NotInited".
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
        // True means that the method name was found, not that its text made sense: "Recieve" with
        // "focused" returns true and raises nothing.
        EXPECT_TRUE(service.CallFromPage(call.method, call.argument)) << call.method;
        // An empty event string starts with its terminating zero, so it turns into an empty list:
        // the call must raise no notification at all.
        const std::vector<std::string> expected =
            *call.event ? std::vector<std::string>{call.event} : std::vector<std::string>{};
        EXPECT_EQ(events, expected) << call.method << " " << call.argument;
    }
    EXPECT_FALSE(service.CallFromPage("NoSuchMethod", "x"));
}

TEST_F(ExternalCmdsServiceTest, AnUnknownCommandNameOnlyWritesItsLine) {
    service.Recieve("focused");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "ExternalCmdsService: Cannot parse cmdfocused");
    EXPECT_TRUE(events.empty());
}

// Anything but the exact text "true" counts as no, including "True", "1" and "true " with a
// trailing space. The methods without a text carry their answer in their name. UserLogined and
// UserUnlogined answer the GetAutentificationState callback, not the TryToLogin one, hence "auth"
// in the last two entries.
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

// There is one slot for the domain callback: "a" is replaced before any answer arrives and never
// hears one, while "b" hears both.
TEST_F(ExternalCmdsServiceTest, ALaterRequestReplacesTheCallbackAndAnswersKeepReachingIt) {
    service.GetCurrentDomain([&](const std::string& d) { answers.push_back("a " + d); });
    service.GetCurrentDomain([&](const std::string& d) { answers.push_back("b " + d); });
    service.SetDomain("one.example");
    service.SetDomain("two.example");  // stored callbacks are never cleared
    EXPECT_EQ(answers, (std::vector<std::string>{"b one.example", "b two.example"}));
    EXPECT_EQ(events, (std::vector<std::string>{"SetDomain(one.example)", "SetDomain(two.example)"}));
}

TEST_F(ExternalCmdsServiceTest, LanguageCallbacksAddUpAndAllHearOneAnswerBeforeTheEvent) {
    // The loop variable is captured by value, as the callbacks run after the loop has ended.
    // Capturing it by reference would leave them with a dangling reference.
    for (const char* who : {"first", "second", "third"})
        service.GetCurrentLang([&, who](const std::string& lang) { answers.push_back(std::string(who) + " " + lang); });
    // Writes into the same vector as the callbacks, which makes the order between them and the
    // notification visible.
    service.OnExternalCmdRecieved().Add([&](ExternalRecieveCmdId, const std::string&) { answers.push_back("event"); });
    service.SetCurrentLanguage("en");
    EXPECT_EQ(answers, (std::vector<std::string>{"first en", "second en", "third en", "event"}));
}

// Without a stored callback the answer has nowhere to go, yet the language and the domain still
// raise their notifications. The other three raise none.
TEST_F(ExternalCmdsServiceTest, AnswersNobodyAskedForAreSkipped) {
    service.SetUserAutentificatedState("true");
    service.SetRateAvailiableState("true");
    service.SetCurrentLanguage("en");
    service.SetDomain("x");
    service.UserLogined();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"SetCurrentLanguage(en)", "SetDomain(x)"}));
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::ExternalCmds

namespace KestoSubmodules::KestoCommon::ExternalCmds {
namespace {

TEST_F(ExternalCmdsServiceTest, AnswersNobodyAskedForWriteOneLineEach) {
    const char* answers[] = {"SetUserAutentificatedState", "OnAutentificationClose", "SetRateAvailiableState",
                             "RateAvailiable", "UserLogined"};
    for (const char* answer : answers) {
        // Cleared in each pass, so the count of one belongs to this answer alone.
        log.Clear();
        // The call still returns true, since the method exists and only its answer is dropped.
        EXPECT_TRUE(service.CallFromPage(answer, "true"));
        ASSERT_EQ(log.Lines().size(), 1u) << answer;
        EXPECT_EQ(log.Lines()[0], std::string("ExternalCmdsService: no request waits for the answer ") + answer +
                                      ": dropped");
    }
    service.GetRateAvailiableState([](bool) {});
    // Cleared after the request, so only what the answer itself writes is checked.
    log.Clear();
    service.RateAvailiable();
    EXPECT_TRUE(log.Lines().empty()) << "an answer with its request pending is no fault";
}

TEST_F(ExternalCmdsServiceTest, PageCallsOfTheWrongShapeAreOneLineAndGoNowhere) {
    // One byte over the limit, to pair with the case of exactly MAX_PAGE_TEXT bytes that is let
    // through. The expected log line gives the limit as 1024 bytes, so changing the constant means
    // changing that text too.
    const std::string longText(ExternalCmdsService::MAX_PAGE_TEXT + 1, 'a');
    // A missing text (nullopt) differs from an empty one: SetDomain without a text is refused,
    // OnAdsRewardFailed with "" is accepted, and OnAdsRewardOpen takes either. A line break in a
    // method name is logged as "?", which keeps the entry on one line. The last four cases are
    // malformed UTF-8: a byte that never occurs in it, a lead byte with nothing after it, an
    // overlong form and a surrogate.
    const struct {
        const char* label;
        engine::PageCall call;
        const char* line;  // nullptr: the call reaches its method
    } cases[] = {
        {"plain", {"OnAdsRewardOpen", std::nullopt}, nullptr},
        {"plain, empty text", {"OnAdsRewardOpen", ""}, nullptr},
        {"text", {"SetCurrentLanguage", "ru"}, nullptr},
        {"empty text", {"OnAdsRewardFailed", ""}, nullptr},
        {"longest text", {"SetDomain", std::string(ExternalCmdsService::MAX_PAGE_TEXT, 'a')}, nullptr},
        {"Cyrillic", {"OnAdsRewardFailed", "\xD0\xBD\xD0\xB5\xD1\x82"}, nullptr},
        {"unknown", {"ShowAdsReward", std::nullopt}, "page call \"ShowAdsReward\" is no method of the game"},
        {"case", {"sdkinited", std::nullopt}, "page call \"sdkinited\" is no method of the game"},
        {"private", {"Raise", "x"}, "page call \"Raise\" is no method of the game"},
        {"control bytes", {"Sdk\nInited", std::nullopt}, "page call \"Sdk?Inited\" is no method of the game"},
        {"text to plain", {"OnAdsInterstitialClose", "x"}, "page call \"OnAdsInterstitialClose\" takes no text"},
        {"no text", {"SetDomain", std::nullopt}, "page call \"SetDomain\" needs a text"},
        {"too long", {"SetDomain", longText}, "no UTF-8 of at most 1024 bytes"},
        {"bad byte", {"SetCurrentLanguage", "r\xFF"}, "no UTF-8"},
        {"cut sequence", {"SetCurrentLanguage", "\xD0"}, "no UTF-8"},
        {"overlong", {"SetCurrentLanguage", "\xC0\xAF"}, "no UTF-8"},
        {"surrogate", {"SetCurrentLanguage", "\xED\xA0\x80"}, "no UTF-8"},
    };
    for (const auto& c : cases) {
        log.Clear();
        events.clear();
        // Stricter than CallFromPage, which takes a text for any method: here a text sent to
        // OnAdsInterstitialClose is refused before the method runs.
        const bool reached = service.ReceivePageCall(c.call);
        EXPECT_EQ(reached, c.line == nullptr) << c.label;
        if (c.line) {
            ASSERT_EQ(log.Lines().size(), 1u) << c.label;
            // Only a part of the line is compared, so the cases with bad bytes need no more than
            // "no UTF-8".
            EXPECT_NE(log.Lines()[0].find(c.line), std::string::npos) << c.label << ": " << log.Lines()[0];
            EXPECT_TRUE(events.empty()) << c.label;
        } else {
            EXPECT_EQ(events.size(), 1u) << c.label;
        }
    }
}

TEST(ExternalCmdsServicePageTest, ThePlatformsPageCarriesCommandsBothWays) {
    // Declared before the engine and so destroyed after it, as the engine is given a pointer to
    // the page.
    engine::WebPage page;
    engine::Engine engine;
    engine.AddService(&page);
    std::vector<std::string> pageCalls, heard;
    page.SetStandIn([&](std::string_view name) {
        pageCalls.emplace_back(name);
        // Posting from inside the page function puts the answer on its way while GetCurrentDomain
        // is still running. It must wait for a frame all the same, so the game is not called back
        // in the middle of its own request.
        if (name == "GetCurrentDomain") page.Post({"SetDomain", "games.example"});  // answered at once
    });
    page.Post({"SdkInited", std::nullopt});  // before the bridge exists: it waits

    auto* service = engine.GetWorld().CreateObject("ExternalCmds")->AddComponent<ExternalCmdsService>();
    service->OnExternalCmdRecieved().Add(
        [&](ExternalRecieveCmdId cmd, const std::string& text) { heard.push_back(std::string(Name(cmd)) + "(" + text + ")"); });
    // This callback and the listener above write into one vector, so their order can be checked.
    service->GetCurrentDomain([&](const std::string& domain) { heard.push_back("domain " + domain); });
    service->Send(ExternalSendingCmdId::ShowAdsInterstitial);
    EXPECT_EQ(pageCalls, (std::vector<std::string>{"GetCurrentDomain", "ShowAdsInterstitial"}));
    EXPECT_TRUE(heard.empty()) << "answers come in a frame, never inside the request";

    page.Post({"OnAdsInterstitialClose", "unexpected"});  // wrong shape: dropped on the way
    engine.Frame(1.0 / 60);
    // The waiting calls arrive in the order they were posted: SdkInited first, although it was
    // sent before the service existed, then the domain, whose callback runs before its
    // notification. The close with an unexpected text leaves no trace.
    EXPECT_EQ(heard, (std::vector<std::string>{"Inited(Inited)", "domain games.example", "SetDomain(games.example)"}));

    // Destroys the object that carries the service while the page stays registered, so the next
    // post finds no receiver. The service pointer must not be used from here on.
    engine.GetWorld().ClearAll();
    page.Post({"SdkInited", std::nullopt});
    engine.Frame(1.0 / 60);  // the bridge is gone: nothing hears, nothing breaks
    // Still the three entries from the first frame, so the second SdkInited reached nobody.
    EXPECT_EQ(heard.size(), 3u);
    engine.RemoveService(&page);
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::ExternalCmds

// The embedding page as the game reaches it: calls to page functions go to the stand-in page natively, and the
// page's calls wait in order until a receiver takes them at a frame's end.
#include "engine/platform/WebPage.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::string Shown(const PageCall& call) { return call.method + "(" + call.text.value_or("null") + ")"; }

TEST(WebPageTest, NativelyAPageFunctionReachesOnlyAStandIn) {
    WebPage page;
    page.Call("ShowAdsReward");  // no page: nothing to reach, nothing breaks
    std::vector<std::string> called;
    page.SetStandIn([&](std::string_view name) { called.emplace_back(name); });
    page.Call("ShowAdsReward");
    page.Call("GetCurrentLanguage");
    EXPECT_FALSE(WebPage::InBrowser());
    EXPECT_EQ(called, (std::vector<std::string>{"ShowAdsReward", "GetCurrentLanguage"}));
}

// Where a stand-in is the page, the browser page's own calls are not heard; the stand-in's always are.
TEST(WebPageTest, TheBrowsersCallsGoUnheardWhileAStandInIsThePage) {
    struct Case {
        bool standIn;
        bool fromBrowser;
        bool heard;
    };
    const Case cases[] = {
        {false, false, true},
        {false, true, true},
        {true, false, true},
        {true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stand-in " << c.standIn << ", from the browser " << c.fromBrowser);
        WebPage page;
        if (c.standIn) page.SetStandIn([](std::string_view) {});
        std::vector<std::string> heard;
        page.SetReceiver([&](const PageCall& call) { heard.push_back(Shown(call)); });
        page.Post({"SetDomain", "example.org", c.fromBrowser});
        page.Post({"SdkInited", std::nullopt});
        page.Deliver();
        const std::vector<std::string> all{"SetDomain(example.org)", "SdkInited(null)"};
        EXPECT_EQ(heard, c.heard ? all : std::vector<std::string>{"SdkInited(null)"});
    }
}

TEST(WebPageTest, PageCallsWaitForAReceiverAndArriveInOrderAtTheFramesEnd) {
    Engine engine;
    WebPage page;
    engine.AddService(&page);
    EXPECT_EQ(WebPage::Current(), &page);
    page.Post({"SdkInited", std::nullopt});
    page.Post({"SetCurrentLanguage", "ru"});
    engine.Frame(1.0 / 60);  // nobody hears yet: the calls wait

    std::vector<std::string> heard;
    page.SetReceiver([&](const PageCall& call) {
        heard.push_back(Shown(call));
        if (call.method == "SdkInited") page.Post({"Answer", ""});  // an answer during delivery waits its turn
    });
    EXPECT_TRUE(heard.empty()) << "nothing is delivered outside a frame";
    engine.Frame(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"SdkInited(null)", "SetCurrentLanguage(ru)"}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(heard.back(), "Answer()");
    engine.RemoveService(&page);
}

TEST(WebPageTest, APageThatFloodsTheGameLosesTheCallsBeyondTheLimitOneLineEach) {
    WebPage page;
    LogCapture log;
    for (std::size_t i = 0; i < WebPage::INBOX_LIMIT + 2; ++i) page.Post({"OnAdsRewardClose", std::nullopt});
    std::size_t heard = 0;
    page.SetReceiver([&](const PageCall&) { ++heard; });
    page.Deliver();
    EXPECT_EQ(heard, WebPage::INBOX_LIMIT);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("\"OnAdsRewardClose\" is dropped"));
}

TEST(WebPageTest, CallsBeforeTheGameMadeItsPageWaitForTheNextPage) {
    ASSERT_EQ(WebPage::Current(), nullptr);
    WebPage::PostToCurrent({"SdkInited", std::nullopt});
    WebPage::PostToCurrent({"SetCurrentLanguage", "ru"});
    WebPage page;
    WebPage::PostToCurrent({"OnAdsRewardOpen", std::nullopt});  // now straight to the page
    std::vector<std::string> heard;
    page.SetReceiver([&](const PageCall& call) { heard.push_back(Shown(call)); });
    page.Deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"SdkInited(null)", "SetCurrentLanguage(ru)", "OnAdsRewardOpen(null)"}));
    WebPage second;  // nothing was left over for a later page
    heard.clear();
    second.SetReceiver([&](const PageCall& call) { heard.push_back(Shown(call)); });
    second.Deliver();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine

// The page's ads through the ads service, with a stand-in page the test answers for: the source serves only while
// the page's SDK is up, and every rule of the service (mute, cooldown, suspenders, one full-screen ad at a time,
// the emergency release) holds for ads the page shows; rewards pay once; answers nobody waits for are dropped.
#include "monetization/networks/webpage/WebPageImplementation.h"

#include "appframe/config/TargetStore.h"
#include "engine/platform/WebPage.h"
#include "support/AdsServiceFixture.h"
#include "support/FakeAdSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {
namespace {

using Kesto_common::AdsService::AdsType;
using StoreImplementations::Stores::StoreId;
using StoreImplementations::Stores::TargetStore;

// Handed whole to the service's Init in Start. Banner is among them although the page has none, so
// the service also starts with a format its first source never offers.
const std::vector<AdsType> FORMATS = {AdsType::Banner, AdsType::Reward, AdsType::AppOpen, AdsType::Interstitial};

class WebPageImplementationTest : public testing_support::AdsServiceFixture {
protected:
    WebPageImplementationTest() : AdsServiceFixture("webpage-test") {
        // The base class fills only the STORE_GOOGLEPLAY record, and `store` below selects
        // STORE_YANDEX, so the 30 s cooldown has to be set here again.
        configProvider.config.MobileStoreConfigs[StoreId::STORE_YANDEX].InterstitialColdownSeconds = 30;
        engine.AddService(&page);
        // The language is posted back as a call of its own, not returned. `pageLanguage` is read
        // at the moment the game asks, so a test that wants another language sets it before Start.
        page.SetStandIn([this](std::string_view name) {
            pageCalls.emplace_back(name);
            if (name == "GetCurrentLanguage") page.Post({"SetCurrentLanguage", pageLanguage});
        });
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before Start brings the service up.
        std::ofstream(dataDir / "RemotePriority.json") << R"({"ads_priority": ["webpage", "house"]})";
    }
    // `page` is a member of this class and is destroyed before the base's engine. Without the
    // removal the engine would be left with a pointer to a dead service.
    ~WebPageImplementationTest() override { engine.RemoveService(&page); }

    // The service over the page's source, then a house source that is always ready, started as at start-up; the
    // page's SDK up when `sdkUp`.
    void Start(bool sdkUp = true) {
        using namespace KestoSubmodules::KestoCommon;
        // The bindings come before Construct, which is given the container. The provider is bound
        // as an existing object because the fixture owns it and has already filled in its record.
        container.Bind<App::Provider::IAppConfigProvider, testing_support::FixedConfigProvider>().FromExisting(&configProvider);
        container.Bind<General::Scripts::GlobalSequenceRunner>().AsSingleInstance().FromNewObject();
        container.Bind<IMainThreadExecutor, MainThreadQueue>().AsSingleInstance().FromNewObject();
        container.Bind<ExternalCmds::IExternalCmdsService, ExternalCmds::ExternalCmdsService>()
            .AsSingleInstance()
            .FromNewObject();
        AdsService::ImplementationList list;
        list.push_back(std::make_unique<WebPageImplementation>(container));
        list.push_back(std::make_unique<testing_support::FakeAdSource>(calls, "house"));
        // Taken before the list is moved into the service. The move hands over the owning pointers
        // and leaves the sources where they are, so these plain pointers stay good while the
        // service keeps its sources.
        source = static_cast<WebPageImplementation*>(list[0].get());
        house = static_cast<testing_support::FakeAdSource*>(list[1].get());
        house->ready = {AdsType::Interstitial, AdsType::Reward};
        service = engine.GetWorld().CreateObject("AdsService")->AddComponent<AdsService>();
        service->Construct(&container, std::move(list));
        service->Init(FORMATS);
        if (sdkUp) page.Post({"SdkInited", std::nullopt});
        // Waits frame by frame for the priority order to be applied, for at most 600 frames, or 10
        // s of game time. A start that stalls then fails the assertion below instead of hanging.
        // That assertion leaves only Start, not the test that called it.
        for (int i = 0; i < 600 && !log.Contains("RemotePriority.Process DONE"); ++i) Frame();
        ASSERT_TRUE(log.Contains("RemotePriority.Process DONE"));
        ASSERT_EQ(service->UsedImplementations().front(), source);
        // Drops what start-up asked of the page, such as its language, so a test can compare the
        // list from empty. `calls` is kept, which is why house.Init shows up in the first test.
        pageCalls.clear();
    }
    void Frame(double seconds = 1.0 / 60) { engine.Frame(seconds); }
    // The small margin absorbs rounding in the summed time, which could otherwise add a frame. The
    // time is rounded up to whole frames: Frames(30.1, 0.25) runs 121 of them, 30.25 s, and
    // Frames(0) runs none.
    void Frames(double seconds, double frame = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Frame(frame);
    }
    // The page answers; its calls reach the game in the next frame.
    void Answer(const char* method, std::optional<std::string> text = std::nullopt) {
        page.Post({method, std::move(text)});
        Frame();
    }
    // Press and release get a frame each, so the game sees the pointer down before it sees it go
    // up.
    void Touch() {
        engine.GetInput().PointerPress({10, 10});
        Frame();
        engine.GetInput().PointerRelease({10, 10});
        Frame();
    }
    // Counts lines equal to the whole text, so a line that merely contains it does not count.
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(log.Lines().begin(), log.Lines().end(), line));
    }

    const TargetStore::Scoped store{StoreId::STORE_YANDEX};
    engine::WebPage page;
    std::string pageLanguage = "en";
    std::vector<std::string> pageCalls;
    testing_support::AdCalls calls;
    AdsService* service = nullptr;
    WebPageImplementation* source = nullptr;
    testing_support::FakeAdSource* house = nullptr;
};

TEST_F(WebPageImplementationTest, ThePageServesOnlyWhileItsSdkIsUpAndTheHouseStandsBehindIt) {
    Start(false);
    EXPECT_FALSE(source->IsReadyForShow(AdsType::Interstitial));
    // The page's source is not ready, so the service passes on to the house within the same call,
    // and the page hears nothing.
    service->ShowInterstitial(nullptr);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"house.Init", "house.ShowInterstitial"}));
    EXPECT_TRUE(pageCalls.empty());
    house->CloseInterstitial();

    Answer("SdkInited");
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Interstitial));
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Reward));
    EXPECT_FALSE(source->IsReadyForShow(AdsType::Banner)) << "the page shows no banners";
    Answer("SdkIsNotInited");
    EXPECT_FALSE(source->IsReadyForShow(AdsType::Reward));
}

TEST_F(WebPageImplementationTest, AnInterstitialOfThePageMutesTheGameAndItsCloseStartsTheCooldown) {
    Start();
    int closes = 0;
    service->ShowInterstitial([&] { ++closes; });
    // No frame has run yet: both the call to the page and the mute happen inside ShowInterstitial,
    // before the page reports that the ad is open.
    EXPECT_EQ(pageCalls, (std::vector<std::string>{"ShowAdsInterstitial"}));
    EXPECT_TRUE(engine::Audio::Paused());
    Answer("OnAdsInterstitialOpen");
    EXPECT_TRUE(source->IsExecutionNow(AdsType::Interstitial));

    // Empty until the callback runs, which tells a refusal (false) from no answer at all.
    std::optional<bool> reward;
    service->ShowReward([&](bool r) { reward = r; });
    EXPECT_EQ(reward, false) << "one full-screen ad at a time";
    EXPECT_EQ(pageCalls.size(), 1u);

    Frames(2);
    EXPECT_EQ(closes, 0);
    Answer("OnAdsInterstitialClose");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(engine::Audio::Paused());
    EXPECT_TRUE(service->IsInterstitialOnCooldown());

    // A refused show still runs its callback, at once, so a caller waiting for the close is not
    // left hanging. That is why `closes` goes from 1 to 2 while the page gets no second call.
    service->ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(closes, 2) << "refused at once during the cooldown";
    EXPECT_EQ(pageCalls.size(), 1u);
    EXPECT_TRUE(log.Contains("Trying to show Interstitial Ads, but he in a rest. Cooldown (30)."));
    Frames(30.1, 0.25);
    service->ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(pageCalls.back(), "ShowAdsInterstitial");
    EXPECT_EQ(pageCalls.size(), 2u);
}

TEST_F(WebPageImplementationTest, ASuspenderHoldsThePagesAdsBackUntilItLetsGo) {
    Start();
    // Only the address matters: it identifies who holds the format, and Resume must be given the
    // same one. The value is never used.
    const int suspender = 0;
    service->Pause(AdsType::Interstitial, &suspender);
    service->Pause(AdsType::Reward, &suspender);
    int closes = 0;
    std::optional<bool> reward;
    service->ShowInterstitial([&] { ++closes; });
    service->ShowReward([&](bool r) { reward = r; });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(reward, false);
    EXPECT_TRUE(pageCalls.empty()) << "nothing reaches the page while a suspender holds the formats";

    // Lifts the hold on rewards alone. The interstitial hold is separate and stays in place.
    service->Resume(AdsType::Reward, &suspender);
    service->ShowReward([&](bool r) { reward = r; });
    EXPECT_EQ(pageCalls, (std::vector<std::string>{"ShowAdsReward"}));
}

TEST_F(WebPageImplementationTest, ARewardPaysOnceWhenThePageReportsItBeforeOrJustAfterTheClose) {
    struct Step {
        const char* method;
        double after = 0;  // real seconds of frames before the step
    };
    // The rows fence in the wait after a close: a reward 0.1 s later is still paid, one 0.5 s
    // later is dropped. A second reward or a second close finds no show waiting for it, so it is
    // logged and changes nothing.
    const struct {
        const char* label;
        std::vector<Step> steps;
        bool paid;
        const char* droppedLine;  // nullptr: nothing dropped
    } cases[] = {
        {"watched", {{"OnAdsRewardOpen"}, {"OnAdsRewardRecieved", 1}, {"OnAdsRewardClose"}}, true, nullptr},
        {"closed early", {{"OnAdsRewardOpen"}, {"OnAdsRewardClose", 1}}, false, nullptr},
        {"late in time", {{"OnAdsRewardOpen"}, {"OnAdsRewardClose", 1}, {"OnAdsRewardRecieved", 0.1}}, true, nullptr},
        {"too late", {{"OnAdsRewardOpen"}, {"OnAdsRewardClose", 1}, {"OnAdsRewardRecieved", 0.5}}, false,
         "WebPage - Reward - No show waits for OnAdsRewardRecieved: dropped"},
        {"reward twice", {{"OnAdsRewardOpen"}, {"OnAdsRewardRecieved"}, {"OnAdsRewardRecieved"}, {"OnAdsRewardClose"}},
         true, "WebPage - Reward - No show waits for OnAdsRewardRecieved: dropped"},
        {"close twice", {{"OnAdsRewardOpen"}, {"OnAdsRewardClose"}, {"OnAdsRewardClose"}, {"OnAdsRewardRecieved", 0.5}},
         false, "WebPage - Reward - No show waits for OnAdsRewardClose: dropped"},
    };
    Start();
    // The rows share one service and one page, so each starts with a pause and an empty log, and
    // counts only its own dropped lines.
    for (const auto& c : cases) {
        Frames(0.5);  // no rest is left from the case before
        log.Clear();
        int answers = 0;
        bool paid = false;
        service->ShowReward([&](bool r) {
            ++answers;
            paid = r;
        });
        ASSERT_EQ(pageCalls.back(), "ShowAdsReward") << c.label;
        for (const Step& step : c.steps) {
            Frames(step.after);
            Answer(step.method);
        }
        // A close without a reward cannot be answered at once, since the reward may still follow.
        // This second lets that wait run out, and would also show a second answer if one came.
        Frames(1);
        EXPECT_EQ(answers, 1) << c.label;
        EXPECT_EQ(paid, c.paid) << c.label;
        EXPECT_FALSE(engine::Audio::Paused()) << c.label;
        EXPECT_EQ(Count(c.droppedLine ? c.droppedLine : "-"), c.droppedLine ? 1u : 0u) << c.label;
    }
}

TEST_F(WebPageImplementationTest, AFailureOfThePageAnswersAtOnceAndLetsTheHouseServeForAWhile) {
    Start();
    std::optional<bool> reward;
    service->ShowReward([&](bool r) { reward = r; });
    Answer("OnAdsRewardFailed", "no fill");
    EXPECT_EQ(reward, false);
    EXPECT_TRUE(log.Contains("WebPage - Reward - Failed no fill"));
    EXPECT_FALSE(engine::Audio::Paused());
    // Empties the record of the house's calls so far, so that the next comparison sees only the
    // show that follows.
    calls.Take();
    // The failed format rests at the page's source, so this reward falls through to the house
    // although the page's SDK is still up.
    service->ShowReward(nullptr);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"house.ShowReward"}));
    house->CloseReward(false);
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Interstitial)) << "only the failed format rests";
    Frames(WebPageFullScreenScript::FAILURE_REST_SECONDS + 0.1, 0.25);
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Reward));
}

TEST_F(WebPageImplementationTest, ALostCloseIsReleasedByTheEmergencyRuleAndTheLateCloseIsDropped) {
    Start();
    int closes = 0;
    service->ShowInterstitial([&] { ++closes; });
    Answer("OnAdsInterstitialOpen");
    // Time alone does not release the game. Past 10 s the mute still holds, and it takes the touch
    // below to lift it.
    Frames(10.1);
    EXPECT_TRUE(engine::Audio::Paused()) << "still muted without a touch";
    Touch();
    EXPECT_EQ(Count("Clicked in emergency cor"), 1u);
    EXPECT_FALSE(engine::Audio::Paused());
    // The release gives back the sound but does not count as a close, so the caller's callback
    // stays silent.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(source->IsReadyForShow(AdsType::Interstitial)) << "the page's show is still pending";

    // The 10 s already spent count towards the limit too, so running the full limit again is sure
    // to pass it. Only then does the source give up the show and become ready again.
    Frames(WebPageFullScreenScript::ANSWER_LIMIT_SECONDS, 0.5);
    EXPECT_TRUE(log.Contains("WebPage - Interstitial - The page did not end the show in 120 s: it is given up"));
    EXPECT_TRUE(source->IsReadyForShow(AdsType::Interstitial));
    Answer("OnAdsInterstitialClose");
    EXPECT_EQ(Count("WebPage - Interstitial - No show waits for OnAdsInterstitialClose: dropped"), 1u);
    EXPECT_EQ(closes, 0) << "a given-up show never calls back";
}

TEST_F(WebPageImplementationTest, TheGameTakesItsLanguageFromThePage) {
    // The part before "-" or "_" is taken in lower case and must be two letters: "EN_us" gives
    // "en", while "r1" and "russian" give nothing.
    const struct {
        const char* page;
        const char* language;  // empty: no language code
    } cases[] = {{"ru", "ru"}, {"ru-RU", "ru"}, {"EN_us", "en"}, {"tr", "tr"}, {"", ""}, {"r1", ""}, {"russian", ""}};
    for (const auto& c : cases) EXPECT_EQ(WebPageImplementation::LanguageOf(c.page), c.language) << c.page;

    // A device language unlike any the page sends, so the "ru" below can only have come from the
    // page. Both languages are set before Start, because the page is asked during it.
    device.SetLanguageOverride("fr");
    pageLanguage = "ru-RU";
    Start();
    EXPECT_EQ(engine::Platform::DeviceLanguage(), "ru");
    EXPECT_TRUE(log.Contains("WebPage - language ru"));
    Answer("SetCurrentLanguage", "en");  // the player switched it on the page
    EXPECT_EQ(engine::Platform::DeviceLanguage(), "en");
    // A text that is no language code leaves the current language alone: "en" from the page's last
    // valid answer stays, and "fr" does not return.
    Answer("SetCurrentLanguage", "12");
    EXPECT_EQ(engine::Platform::DeviceLanguage(), "en");
    EXPECT_TRUE(log.Contains("WebPage - the page's language \"12\" is no language code: kept the device's"));
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage

// The game's ads facade over a service of the test's own: what each call writes and asks, the hint dialog's
// rewarded flow, and the one facade that serves a whole run.
#include "monetization/ads/AdvController.h"

#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/threats/DialogWindowController.h"
#include "monetization/ads/IAdsService.h"

#include <gtest/gtest.h>

namespace {

using Kesto_common::AdsService::AdsType;

// Records the requests; closes an ad only when the test says so.
class RecordingService : public Kesto_common::AdsService::IAdsService {
public:
    std::vector<std::string> calls;
    bool cooldown = false, rewardReady = false;
    // Keeps the callback of the latest reward request, so the test decides when the ad closes and
    // with which result. It is empty after a request made without a callback.
    std::function<void(bool)> rewardClose;
    std::function<void()> interstitialClose;
    engine::Event<> bannerEvent;

    engine::Event<>& OnBannerStateUpdated() override { return bannerEvent; }
    void Init(const std::vector<AdsType>&) override { calls.push_back("Init"); }
    void ShowReward(std::function<void(bool)> closeCallback) override {
        // The line must be chosen before the move below, because a moved-from std::function may no
        // longer tell whether it held a callback.
        calls.push_back(closeCallback ? "ShowReward(callback)" : "ShowReward");
        rewardClose = std::move(closeCallback);
    }
    // On cooldown with a callback, the callback runs inside this call and interstitialClose keeps
    // its old value. In the other cases the callback, possibly empty, is stored for the test and
    // nothing runs.
    void ShowInterstitial(std::function<void()> closeCallback) override {
        calls.push_back(closeCallback ? "ShowInterstitial(callback)" : "ShowInterstitial");
        // The service's own cooldown answers at once.
        if (cooldown && closeCallback) closeCallback();
        else interstitialClose = std::move(closeCallback);
    }
    bool IsInterstitialOnCooldown() const override { return cooldown; }
    void ShowBanners() override { calls.push_back("ShowBanners"); }
    void HideBanners() override { calls.push_back("HideBanners"); }
    engine::Vector2 GetBannerSize() override { return {}; }
    void Pause(AdsType, const void*) override {}
    void Resume(AdsType, const void*) override {}
    // Just the reward type can be made ready, through rewardReady; the other types answer false
    // whatever the test sets.
    bool IsReadyForShow(AdsType adsType) override { return adsType == AdsType::Reward && rewardReady; }
};

class AdvControllerTest : public ::testing::Test {
protected:
    // The static instance is cleared first, so that the facade made here counts as the first one
    // and not as a later copy. One frame passes before a test body uses it.
    AdvControllerTest() {
        AdvController::instance = nullptr;
        // The container hands out the fixture's own object instead of creating one, which is why
        // the facade's requests can be read from service.calls.
        container.Bind<Kesto_common::AdsService::IAdsService, RecordingService>().FromExisting(&service);
        container.Build();
        facade = AddFacade("Ads");
        engine.Frame(1.0 / 60);
    }
    // This body runs before the members are destroyed, so the static pointer is reset before the
    // engine and its world go away.
    ~AdvControllerTest() override { AdvController::instance = nullptr; }

    // Injects by hand right after the component is added and plays no frame. A caller that depends
    // on what the facade does in its first frames must play them itself.
    AdvController* AddFacade(const char* name) {
        auto* f = engine.GetWorld().CreateObject(name)->AddComponent<AdvController>();
        f->Inject(container);
        return f;
    }
    // A dialog like the house scenes' (window, question frame, hint picture), open as the player left it.
    DialogWindowController* AddDialog() {
        engine::World& world = engine.GetWorld();
        auto* camera = world.CreateObject("MainCamera");
        auto* window = world.CreateObject("DialogWindow");
        auto* dialog = camera->AddComponent<DialogWindowController>();
        dialog->dialogWindow = window;
        dialog->hintDialogActiveFrame = world.CreateObject("Frame", window);
        dialog->hintImageObject = world.CreateObject("HintImage", window);
        // The picture starts hidden, so finding it active later shows that the reward path turned
        // it on.
        dialog->hintImageObject->SetActive(false);
        engine.Frame(1.0 / 60);
        return dialog;
    }
    // Compares whole lines. "Ads.ShowInterstitial" therefore does not count the SKIP line that
    // starts with the same text.
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(log.Lines().begin(), log.Lines().end(), line));
    }

    engine::LogCapture log;
    engine::Engine engine;
    RecordingService service;
    engine::Container container;
    AdvController* facade = nullptr;
};

TEST_F(AdvControllerTest, BannerCallsWriteTheirLineAndPassOnAsShowOrHide) {
    facade->ShowHideBanner(true);
    facade->ShowHideBanner(false);
    EXPECT_EQ(Count("Ads.ShowHideBanner - True"), 1u);
    EXPECT_EQ(Count("Ads.ShowHideBanner - False"), 1u);
    EXPECT_EQ(service.calls, (std::vector<std::string>{"ShowBanners", "HideBanners"}));
}

// The two entry points differ on cooldown. The plain call stops in the facade, while the call with
// a continuation goes on to the service, which runs the callback before it returns.
TEST_F(AdvControllerTest, AnInterstitialOnCooldownIsSkippedByTheFacadeButAContinuationAlwaysRuns) {
    service.cooldown = true;
    facade->ShowInterstitial();
    EXPECT_EQ(Count("Ads.ShowInterstitial"), 1u);
    EXPECT_EQ(Count("Ads.ShowInterstitial: SKIP - interstitial on cooldown"), 1u);
    EXPECT_TRUE(service.calls.empty()) << "the facade's skip never reaches the service";

    bool continued = false;
    facade->ShowInterstitialWithLoading([&] { continued = true; });
    EXPECT_TRUE(continued) << "the service answers its own cooldown at once";
    EXPECT_EQ(service.calls, (std::vector<std::string>{"ShowInterstitial(callback)"}));
    EXPECT_EQ(Count("Ads.ShowInterstitial: SKIP - interstitial on cooldown"), 1u) << "no skip line of the facade's";

    service.cooldown = false;
    // Clears the recorded calls but not the log, so the counts of log lines still cover the whole
    // test. The entries expected below have no "(callback)", which shows that the plain calls pass
    // an empty function.
    service.calls.clear();
    facade->ShowInterstitial();
    facade->ShowRewardedVideo();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"ShowInterstitial", "ShowReward"}));
    EXPECT_EQ(Count("Ads.ShowRewarded"), 1u);
}

TEST_F(AdvControllerTest, TheHintDialogReopensWithTheHintOnlyWhenTheRewardWasEarned) {
    struct Case {
        bool rewarded;
        // Expected state of both the dialog window and the hint picture once the delay has passed.
        bool dialogShown;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.rewarded ? "reward earned" : "reward refused");
        DialogWindowController* dialog = AddDialog();
        // The test opens the window itself, so the later check that it closed starts from a known
        // state.
        dialog->dialogWindow->SetActive(true);
        service.rewardReady = true;
        EXPECT_TRUE(facade->RewardIsReady());
        dialog->YesButton();  // the dialog's Yes hands over to the facade
        EXPECT_EQ(Count("Ads.SetRewardAndCloseAdsWindow"), 1u);
        EXPECT_FALSE(dialog->dialogWindow->ActiveSelf()) << "the dialog closes for the ad";
        // Calling an empty std::function throws, so the test stops here if the facade passed no
        // callback.
        ASSERT_TRUE(service.rewardClose);
        service.rewardClose(c.rewarded);
        // 40 frames of 1/60 s are about 0.67 s; the half-second delay takes 30 of them.
        for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 60);  // past the hint's half-second delay
        EXPECT_EQ(dialog->dialogWindow->ActiveSelf(), c.dialogShown);
        EXPECT_EQ(dialog->hintImageObject->ActiveSelf(), c.dialogShown);
        // Without this the second round would count the first round's lines and the expected
        // single line would become two.
        log.Clear();
        // Removes this round's dialog. The facade is kept alive across the clear, so the same one
        // serves the next round.
        engine.GetWorld().Clear();
    }
}

TEST_F(AdvControllerTest, TheFirstFacadeServesTheRunAndLaterCopiesRemoveThemselves) {
    EXPECT_EQ(AdvController::instance, facade);
    EXPECT_TRUE(engine.GetWorld().IsKeptAlive(facade->Object()));
    engine.GetWorld().Clear();  // a scene load
    AdvController* copy = AddFacade("AdsCopy");
    // The copy gets two frames to find the existing instance and remove itself; the checks ask
    // only that it is gone by then.
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(AdvController::instance, facade);
    EXPECT_EQ(engine.GetWorld().Find("AdsCopy"), nullptr) << "the later copy destroyed itself";
    (void)copy;
    facade->ShowHideBanner(true);
    EXPECT_EQ(service.calls.back(), "ShowBanners") << "the first facade still reaches the service";
}

TEST_F(AdvControllerTest, TheInstanceIsGoneWithTheFacadeButNotWithALaterCopy) {
    // A later copy that removes itself leaves the live facade in place.
    AddFacade("AdsCopy");
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    // The check after ClearAll means something only if the instance still pointed to the first
    // facade before it.
    ASSERT_EQ(AdvController::instance, facade);
    // Everything cleared, kept objects too (the engine's shutdown): the next run starts without a facade, and its
    // own first facade becomes the instance.
    engine.GetWorld().ClearAll();
    EXPECT_EQ(AdvController::instance, nullptr);
    // The fixture's facade went with ClearAll, so the test uses only this new one from here on.
    AdvController* next = AddFacade("AdsNext");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(AdvController::instance, next);
    // Still being in the world shows that the new facade was not taken for a later copy, which
    // would have removed itself.
    EXPECT_NE(engine.GetWorld().Find("AdsNext"), nullptr);
}

}  // namespace

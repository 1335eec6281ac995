// The ads service against ad sources of the test's own: selection by priority, the interstitial cooldown, the
// full-screen preparation with its emergency release, suspenders, banners and their re-selection, app-open ads.
#include "monetization/ads/AdsService.h"

#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/externalcmds/ExternalCmdsService.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildFlavour.h"
#include "engine/platform/Platform.h"
#include "monetization/crosspromo/BackFillImplementation.h"
#include "support/AdsServiceFixture.h"
#include "support/FakeAdSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace KestoSubmodules::KestoCommon::AdsService {
namespace {

using Kesto_common::AdsService::AdsType;
using General::Scripts::GlobalSequenceRunner;
namespace fs = std::filesystem;

// What every fake source did, in order: "Admob.ShowBanner", ...
using Calls = testing_support::AdCalls;

// An ad source whose readiness the test sets, and which keeps the close callbacks until the test closes the ad.
template <typename Base>
class FakeSource : public Base {
public:
    using AdsType = Kesto_common::AdsService::AdsType;
    // The extra arguments go on to the base class: the networks pass none, the house passes one
    // null pointer.
    template <typename... BaseArgs>
    FakeSource(Calls& calls_, std::string id_, std::string priorityId_, BaseArgs... baseArgs)
        : Base(baseArgs...), calls(calls_), id(std::move(id_)), priorityId(std::move(priorityId_)) {}

    std::string ImplId() const override { return id; }
    std::string Description() const override { return id + " (fake)"; }
    std::string PriorityId() const override { return priorityId; }
    // The optional stays empty until Init runs, which tells a source that was never started from
    // one started with an empty list of formats.
    void Init(const std::vector<AdsType>& adsTypes) override {
        inited = adsTypes;
        calls.Add(id + ".Init");
    }
    // The callback is kept, not called, so the ad counts as open until the test calls rewardClose.
    // Rewarded interstitials use the same slot, and a later show of either format replaces the
    // callback held there.
    void ShowReward(std::function<void(bool)> closeCallback) override {
        calls.Add(id + ".ShowReward");
        rewardClose = std::move(closeCallback);
    }
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override {
        calls.Add(id + ".ShowRewardedInterstitial");
        rewardClose = std::move(closeCallback);
    }
    void ShowInterstitial(std::function<void()> closeCallback) override {
        calls.Add(id + ".ShowInterstitial");
        interstitialClose = std::move(closeCallback);
    }
    // Of the show methods only this one marks its format as executing. For the full-screen formats
    // the fake keeps reporting "not executing" unless a test fills the set by hand, so what the
    // service says about an open interstitial is the service's own knowledge.
    void ShowBanner() override {
        calls.Add(id + ".ShowBanner");
        executing.insert(AdsType::Banner);
    }
    void HideBanner() override {
        calls.Add(id + ".HideBanner");
        executing.erase(AdsType::Banner);
    }
    // The size is the same whether the banner is up or down; a zero size reported by the service
    // is therefore the service's own answer.
    engine::Vector2 GetBannerSize() override { return bannerSize; }
    void AppOpen_IsPaused(bool paused) override { appOpenPaused = paused; }
    engine::Event<>& AppOpen_OnBeforeShow() override { return beforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return afterClose; }
    bool IsReadyForShow(AdsType adsType) override { return ready.count(adsType) > 0; }
    bool IsExecutionNow(AdsType adsType) override { return executing.count(adsType) > 0; }

    // One record is shared by all the fakes, so the order of calls across different sources can be
    // checked, such as one banner hidden before another is shown.
    Calls& calls;
    std::string id, priorityId;
    std::optional<std::vector<AdsType>> inited;
    std::set<AdsType> ready, executing;
    std::function<void(bool)> rewardClose;
    std::function<void()> interstitialClose;
    engine::Vector2 bannerSize{320, 50};
    bool appOpenPaused = false;
    engine::Event<> beforeShow, afterClose;
};
using FakeNetwork = FakeSource<IAdsImplementation>;
using FakeHouse = FakeSource<BackFillImplementation>;

// The formats handed to Init. RewardedInterstitial is not among them, though a fake can still be
// told that it is ready.
const std::vector<AdsType> FORMATS = {AdsType::Banner, AdsType::Reward, AdsType::AppOpen, AdsType::Interstitial};

class AdsServiceTest : public testing_support::AdsServiceFixture {
protected:
    AdsServiceTest() : AdsServiceFixture("ads-service-test") {}

    // The saved copy of the priority document that this run falls back to (the server is unreachable).
    void SavePriority(const std::string& json) { std::ofstream(dataDir / "RemotePriority.json") << json; }

    // Builds the service over admob, yandex (networks) and backfill (house), in that order, and starts it.
    void StartService(bool init = true) {
        // The plain pointers are taken before the list is moved into the service. Moving the list
        // does not move the sources, so the pointers stay good for as long as the service keeps
        // them. The casts depend on the order of the three push_back calls: change one and the
        // other must follow.
        AdsService::ImplementationList list;
        list.push_back(std::make_unique<FakeNetwork>(calls, "Admob", "admob"));
        list.push_back(std::make_unique<FakeNetwork>(calls, "Yandex", "yandex_standalone"));
        list.push_back(std::make_unique<FakeHouse>(calls, "BackFill", "backfill", nullptr));
        admob = static_cast<FakeNetwork*>(list[0].get());
        yandex = static_cast<FakeNetwork*>(list[1].get());
        house = static_cast<FakeHouse*>(list[2].get());
        service = MakeService(std::move(list));
        if (init) service->Init(FORMATS);
    }
    // Runs frames until the priority document has been applied.
    void UntilPriorityApplied() {
        // The wait ends at the log line that reports the document as applied, or after 600 frames,
        // which is 10 s of 1/60 s frames. Tests that count seconds afterwards start from a point
        // that is not fixed.
        for (int i = 0; i < 600 && !log.Contains("RemotePriority.Process DONE"); ++i) Frame();
        ASSERT_TRUE(log.Contains("RemotePriority.Process DONE"));
    }
    void Frame(double seconds = 1.0 / 60) { engine.Frame(seconds); }
    // The frame runs while the key is down, so the service sees the press; the release is left for
    // the next frame to pick up.
    void PressB() {
        engine.GetInput().KeyDown(engine::Key::B);
        Frame();
        engine.GetInput().KeyUp(engine::Key::B);
    }
    // The small tolerance absorbs the rounding of the repeated additions: 9.9 s at 1/60 s is 594
    // frames, and without it a sum just short of 9.9 would run one more. A time that is no
    // multiple of the frame is rounded up to a whole frame.
    void Frames(double seconds, double frame = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Frame(frame);
    }
    std::vector<std::string> UsedIds() const {
        std::vector<std::string> ids;
        for (const auto* implementation : service->UsedImplementations()) ids.push_back(implementation->ImplId());
        return ids;
    }
    // Counts lines equal to the whole text, so a test can prove that a message came exactly once
    // and not merely that it appeared.
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(log.Lines().begin(), log.Lines().end(), line));
    }

    Calls calls;
    AdsService* service = nullptr;
    FakeNetwork* admob = nullptr;
    FakeNetwork* yandex = nullptr;
    FakeHouse* house = nullptr;
    // Suspenders are told apart by address, not by value: both hold 0 and still count as two
    // different holders.
    const int suspenderA = 0, suspenderB = 0;
};

TEST_F(AdsServiceTest, TheHouseServesAloneUntilThePriorityDocumentPutsTheNetworksFirst) {
    SavePriority(R"({"ads_priority": ["yandex_standalone", "admob"]})");
    StartService();
    // No frame has run yet, so the document cannot have been applied: the house is the only source
    // in use and the only one started.
    EXPECT_EQ(UsedIds(), (std::vector<std::string>{"BackFill"}));
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"BackFill.Init"}));
    EXPECT_TRUE(house->appOpenPaused == false);

    house->ready.insert(AdsType::Reward);
    bool rewarded = false;
    service->ShowReward([&](bool r) { rewarded = r; });
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"BackFill.ShowReward"}));
    house->rewardClose(true);
    EXPECT_TRUE(rewarded);

    UntilPriorityApplied();
    // The networks were added as Admob, Yandex; the reversed order here comes from the document.
    // The house is not named in it and still follows last.
    EXPECT_EQ(UsedIds(), (std::vector<std::string>{"Yandex", "Admob", "BackFill"}));
    // The numbers count down to 1 for the last source, so with three in use the first has 3.
    EXPECT_EQ(service->Priority(yandex), 3);
    EXPECT_EQ(service->Priority(admob), 2);
    EXPECT_EQ(service->Priority(house), 1);
    // Both networks were still unstarted at the first check; being put into use is what started
    // them, with the same formats the service was given.
    EXPECT_TRUE(admob->inited && yandex->inited);
    EXPECT_EQ(*admob->inited, FORMATS);
}

TEST_F(AdsServiceTest, ARequestTakesTheFirstReadySourceInPriorityOrderAndNeverASecond) {
    SavePriority(R"({"ads_priority": ["yandex_standalone", "admob"]})");
    StartService();
    UntilPriorityApplied();
    calls.Take();
    // Yandex stands first but has nothing ready, so the request passes over it and takes Admob,
    // although the house is ready as well.
    admob->ready.insert(AdsType::Reward);
    house->ready.insert(AdsType::Reward);
    // A caller may pass no callback: the close below still has to end the request without one.
    service->ShowReward(nullptr);
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"Admob.ShowReward"}));
    admob->rewardClose(false);  // a failed show ends the request; nobody else is asked
    EXPECT_TRUE(calls.Take().empty());

    EXPECT_TRUE(service->IsReadyForShow(AdsType::Reward));
    EXPECT_TRUE(service->IsReadyForShow_RealAd(AdsType::Reward));
    // With Admob no longer ready only the house is left, which counts for the general query and
    // not for the one about real ads.
    admob->ready.clear();
    EXPECT_TRUE(service->IsReadyForShow(AdsType::Reward)) << "the house counts";
    EXPECT_FALSE(service->IsReadyForShow_RealAd(AdsType::Reward));
}

TEST_F(AdsServiceTest, NetworksTheDocumentLeavesOutNeverServe) {
    SavePriority(R"({"ads_priority": ["admob"]})");
    StartService();
    UntilPriorityApplied();
    EXPECT_EQ(UsedIds(), (std::vector<std::string>{"Admob", "BackFill"}));
    EXPECT_FALSE(yandex->inited) << "no time-out happened, so it was never started";
    // Yandex is made ready on purpose: being left out of the document, and not a lack of ads, has
    // to be what keeps it from serving.
    yandex->ready.insert(AdsType::Interstitial);
    bool closed = false;
    service->ShowInterstitial([&] { closed = true; });
    // With no source ready the caller is still answered, and at once, so a game waiting for the
    // close does not hang.
    EXPECT_TRUE(closed);
    EXPECT_EQ(std::count(calls.lines.begin(), calls.lines.end(), "Yandex.ShowInterstitial"), 0);
}

TEST_F(AdsServiceTest, FullScreenAdsMuteTheGameAndBlockEachOtherUntilTheyClose) {
    StartService();
    house->ready = {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial};
    service->ShowInterstitial(nullptr);
    EXPECT_TRUE(engine::Audio::Paused());
    EXPECT_TRUE(log.Contains("AudioListener.pause = TRUE;"));
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    // An interstitial also pauses app-open ads at the source, so that one cannot come up over the
    // other.
    EXPECT_TRUE(house->appOpenPaused);

    std::optional<bool> reward;
    service->ShowReward([&](bool r) { reward = r; });
    // An optional without a value is not equal to false, so this passes only if the callback has
    // run and reported no reward.
    EXPECT_EQ(reward, false) << "a reward asked during an interstitial is refused at once";

    house->interstitialClose();
    EXPECT_FALSE(engine::Audio::Paused());
    EXPECT_TRUE(log.Contains("AudioListener.pause = FALSE;"));
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(house->appOpenPaused);
    reward.reset();
    service->ShowReward([&](bool r) { reward = r; });
    // Here the optional itself is tested: still empty means the callback has not run, because the
    // fake holds it until the ad is closed.
    EXPECT_FALSE(reward) << "now it is shown";
}

TEST_F(AdsServiceTest, TheCooldownRunsInRealTimeFromTheClose) {
    StartService();
    house->ready.insert(AdsType::Interstitial);
    int closes = 0;
    service->ShowInterstitial([&] { ++closes; });
    // The ad stays up for 20 s, most of the 30 s cooldown: the wait counts from its close, not from its start.
    Frames(20, 0.25);
    EXPECT_EQ(closes, 0);
    house->interstitialClose();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(service->IsInterstitialOnCooldown());
    // Counted from the start of the ad, only 10 s would be left here.
    EXPECT_NEAR(service->InterstitialCooldownLeft(), 30, 0.01) << "the close starts the cooldown over";

    engine::Time::SetTimeScale(0);  // a stopped game does not stretch the cooldown
    Frames(12.5, 0.25);
    calls.Take();
    // 12.5 s have passed since the close, so 17.5 s remain, which the log line shows as 17. The
    // refused request still calls its callback and reaches no source.
    service->ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(closes, 2) << "answered at once";
    EXPECT_TRUE(calls.Take().empty());
    EXPECT_TRUE(log.Contains("Trying to show Interstitial Ads, but he in a rest. Cooldown (17)."));
    // Together with the 12.5 s before it this makes 30.25 s, just past the cooldown, all of it
    // with the time scale at 0.
    Frames(17.75, 0.25);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(service->IsInterstitialOnCooldown());
    service->ShowInterstitial([&] { ++closes; });
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"BackFill.ShowInterstitial"}));
}

TEST_F(AdsServiceTest, ACooldownOfZeroNeverHoldsAnInterstitialBack) {
    configProvider.config.MobileStoreConfigs[StoreImplementations::Stores::StoreId::STORE_GOOGLEPLAY]
        .InterstitialColdownSeconds = 0;
    StartService();
    house->ready.insert(AdsType::Interstitial);
    // No frame runs between the rounds, so each new interstitial follows the last close with no
    // time passed at all. The cooldown is checked both while the ad is up and after it closes.
    for (int i = 0; i < 3; ++i) {
        service->ShowInterstitial(nullptr);
        EXPECT_FALSE(service->IsInterstitialOnCooldown());
        house->interstitialClose();
        EXPECT_FALSE(service->IsInterstitialOnCooldown());
    }
    EXPECT_EQ(std::count(calls.lines.begin(), calls.lines.end(), "BackFill.ShowInterstitial"), 3);
}

// A record without the build's store: one error line, and the service runs on the settings' defaults (no
// cooldown, so interstitials follow each other freely).
TEST_F(AdsServiceTest, ARecordWithoutTheStoresSettingsSaysSoAndHoldsNoInterstitialBack) {
    configProvider.config.MobileStoreConfigs.clear();
    StartService();
    EXPECT_EQ(Count("AdsService: the configuration record has no settings for STORE_GOOGLEPLAY"), 1u);
    house->ready.insert(AdsType::Interstitial);
    for (int i = 0; i < 2; ++i) {
        service->ShowInterstitial(nullptr);
        house->interstitialClose();
        EXPECT_FALSE(service->IsInterstitialOnCooldown());
    }
    EXPECT_EQ(std::count(calls.lines.begin(), calls.lines.end(), "BackFill.ShowInterstitial"), 2);
}

TEST_F(AdsServiceTest, ALostCloseIsReleasedByTheFirstTouchAfterTenSecondsOfGameTime) {
    StartService();
    house->ready.insert(AdsType::Interstitial);
    bool closed = false;
    service->ShowInterstitial([&] { closed = true; });
    // With the two frames of the early touch this comes to about 9.93 s, still short of ten.
    Frames(9.9);
    engine.GetInput().PointerPress({10, 10});  // a touch too early does nothing
    Frame();
    // The pointer has to be let go here: the release asks for a new press, and the one further
    // down must count as such.
    engine.GetInput().PointerRelease({10, 10});
    Frame();
    EXPECT_TRUE(engine::Audio::Paused());
    // The total is now about 10.4 s. Passing the limit alone releases nothing; it only makes the
    // next touch count.
    Frames(0.5);
    EXPECT_TRUE(engine::Audio::Paused()) << "no touch yet";
    engine.GetInput().PointerPress({10, 10});
    Frame();
    EXPECT_EQ(Count("Clicked in emergency cor"), 1u);
    EXPECT_FALSE(engine::Audio::Paused());
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(closed) << "the caller's callback is not the emergency's to call";

    // The late close still reaches the caller. It also tries to lift the pauses on interstitials
    // and app-open ads that the emergency has already lifted, hence one complaint for each; both
    // are log lines and change no state.
    house->interstitialClose();  // the network's late close ends the preparation a second time
    EXPECT_TRUE(closed);
    EXPECT_EQ(Count("AdsService can't resume 'Interstitial'. Because it's not paused earlier."), 1u);
    EXPECT_EQ(Count("AdsService can't resume 'AppOpen'. Because it's not paused earlier."), 1u);
}

TEST_F(AdsServiceTest, SuspendersHoldAFormatUntilTheLastLetsGo) {
    StartService();
    house->ready.insert(AdsType::Banner);
    service->ShowBanners();
    ASSERT_TRUE(service->IsBannerShowed());
    int events = 0;
    service->OnBannerStateUpdated().Add([&] { ++events; });

    service->Pause(AdsType::Banner, &suspenderA);
    service->Pause(AdsType::Banner, &suspenderB);
    // A second pause by the same holder is reported and not counted, so a single Resume by
    // suspenderB is enough further down.
    service->Pause(AdsType::Banner, &suspenderB);
    EXPECT_EQ(Count("AdsService can't pause 'Banner'. Because it's alredy paused by this suspender!"), 1u);
    EXPECT_FALSE(service->IsBannerShowed());
    // Only the first pause takes the banner down; the later ones find it down already and raise no
    // event.
    EXPECT_EQ(events, 1);

    // A local variable has an address of its own, so it is a holder the service has never seen.
    // Its Resume must leave the two real ones in place.
    const int stranger = 0;
    service->Resume(AdsType::Banner, &stranger);
    EXPECT_EQ(Count("AdsService can't resume 'Banner'. Because it's not paused earlier by this suspender."), 1u);
    service->Resume(AdsType::Banner, &suspenderA);
    EXPECT_TRUE(service->IsBannerPaused());
    EXPECT_FALSE(service->IsBannerShowed());
    service->Resume(AdsType::Banner, &suspenderB);
    EXPECT_FALSE(service->IsBannerPaused());
    EXPECT_TRUE(service->IsBannerShowed());
    // One event for going down and one for coming up: letting go of suspenderA changed nothing
    // that can be seen.
    EXPECT_EQ(events, 2) << "up once";

    // The message differs from the stranger's: it is the one for a format that nobody holds at
    // all.
    service->Resume(AdsType::Reward, &suspenderA);
    EXPECT_EQ(Count("AdsService can't resume 'Reward'. Because it's not paused earlier."), 1u);
}

TEST_F(AdsServiceTest, BannersComeUpOnlyOnTheGamesWishAndWhatIsReadyAtThatMoment) {
    StartService();
    EXPECT_TRUE(service->IsBannerPaused()) << "down until the game asks";
    service->ShowBanners();  // nothing ready: nothing shown, and nothing later either
    EXPECT_FALSE(service->IsBannerShowed());
    house->ready.insert(AdsType::Banner);
    // 20 s is several re-selection periods. Re-selection moves a banner that is running, but does
    // not bring up one that found no source when the game asked.
    Frames(20);
    EXPECT_FALSE(service->IsBannerShowed());
    // A new wish needs the old one taken back first; the second ShowBanners then looks at
    // readiness afresh and finds the house.
    service->HideBanners();
    service->ShowBanners();
    EXPECT_TRUE(service->IsBannerShowed());
    EXPECT_EQ(service->GetBannerSize().x, 320);
    service->HideBanners();
    EXPECT_EQ(service->GetBannerSize().x, 0);
}

TEST_F(AdsServiceTest, ABannerMovesUpThePriorityListButNeverDown) {
    SavePriority(R"({"ads_priority": ["admob"]})");
    StartService();
    UntilPriorityApplied();
    // Admob stands above the house but has no banner ready yet, so the banner starts on the house,
    // the lowest source.
    house->ready.insert(AdsType::Banner);
    service->ShowBanners();
    ASSERT_TRUE(house->IsExecutionNow(AdsType::Banner));
    int events = 0;
    service->OnBannerStateUpdated().Add([&] { ++events; });
    calls.Take();

    admob->ready.insert(AdsType::Banner);
    Frames(5.1);  // the next re-selection, in game time
    // The old banner goes down before the new one comes up, so two are never on screen together.
    // The swap raises one event, not two.
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"BackFill.HideBanner", "Admob.ShowBanner"}));
    EXPECT_EQ(events, 1);

    // The house still has a banner ready, but it stands below Admob. The running banner stays
    // although its source no longer reports another one ready.
    admob->ready.clear();  // nothing better is ready: the banner stays where it is
    Frames(10);
    EXPECT_TRUE(calls.Take().empty());
    EXPECT_TRUE(admob->IsExecutionNow(AdsType::Banner));

    engine::Time::SetTimeScale(0);  // no re-selection while the game stands still
    // Clearing the set by hand makes Admob report no running banner without leaving a HideBanner
    // call in the record.
    admob->executing.clear();
    Frames(30, 0.25);
    EXPECT_TRUE(calls.Take().empty());
    // The time scale is shared by the whole program, so it goes back to 1 before another test
    // runs.
    engine::Time::SetTimeScale(1);
}

TEST_F(AdsServiceTest, AnAppOpenAdTakesBannersDownAndMutesTheGameWhileItRuns) {
    SavePriority(R"({"ads_priority": ["admob"]})");
    StartService();
    UntilPriorityApplied();
    // The house has an interstitial ready, so the refusal below can only come from the running
    // app-open ad.
    house->ready = {AdsType::Banner, AdsType::Interstitial};
    service->ShowBanners();
    ASSERT_TRUE(service->IsBannerShowed());

    // The source announces the ad before it reports it as executing. The event alone already has
    // to take the banner down and mute the game.
    admob->beforeShow.Invoke();
    admob->executing.insert(AdsType::AppOpen);
    EXPECT_FALSE(service->IsBannerShowed());
    EXPECT_TRUE(engine::Audio::Paused());
    bool closed = false;
    service->ShowInterstitial([&] { closed = true; });
    EXPECT_TRUE(closed) << "answered at once";

    // The app-open ad holds banners too, under a token of its own. Its close lets go of that one
    // only, and the banner waits for suspenderA.
    service->Pause(AdsType::Banner, &suspenderA);  // somebody else wants no banner too
    admob->executing.clear();
    admob->afterClose.Invoke();
    EXPECT_FALSE(engine::Audio::Paused());
    EXPECT_FALSE(service->IsBannerShowed()) << "another suspender still holds banners";
    service->Resume(AdsType::Banner, &suspenderA);
    EXPECT_TRUE(service->IsBannerShowed());
}

TEST_F(AdsServiceTest, AnAppOpenAdWhoseCloseNeverComesGivesBannersBackWithTheEmergencyRelease) {
    SavePriority(R"({"ads_priority": ["admob"]})");
    StartService();
    UntilPriorityApplied();
    house->ready = {AdsType::Banner};
    service->ShowBanners();
    // Only the announcement is sent and the format never becomes executing, so the release has to
    // work from the event alone.
    admob->beforeShow.Invoke();
    ASSERT_FALSE(service->IsBannerShowed());
    // 606 frames, just past the ten seconds after which a touch counts.
    Frames(10.1);
    engine.GetInput().PointerPress({10, 10});
    Frame();
    EXPECT_FALSE(engine::Audio::Paused());
    // The emergency release also lets go of the app-open ad's hold on banners; ending the mute
    // alone would leave them down for good.
    EXPECT_TRUE(service->IsBannerShowed());

    admob->afterClose.Invoke();  // the close, late after all: changes nothing more
    EXPECT_TRUE(service->IsBannerShowed());
    EXPECT_FALSE(engine::Audio::Paused());
}

TEST_F(AdsServiceTest, AppOpenPausesReachEveryUsedSource) {
    SavePriority(R"({"ads_priority": ["admob"]})");
    StartService();
    UntilPriorityApplied();
    // A pause of this format is passed on to the sources, because they bring up app-open ads by
    // themselves; for the other formats the service decides when to show.
    service->Pause(AdsType::AppOpen, &suspenderA);
    EXPECT_TRUE(admob->appOpenPaused);
    EXPECT_TRUE(house->appOpenPaused);
    service->Resume(AdsType::AppOpen, &suspenderA);
    EXPECT_FALSE(admob->appOpenPaused);
}

TEST_F(AdsServiceTest, TheDebugKeyTogglesBannersInADeveloperBuildOnly) {
    StartService();
    house->ready.insert(AdsType::Banner);
    // Outside a developer build the key must do nothing: the banner stays down although the house
    // has one ready.
    engine::BuildFlavour::SetDebug(false);
    PressB();
    EXPECT_TRUE(service->IsBannerPaused());
    EXPECT_FALSE(service->IsBannerShowed());

    engine::BuildFlavour::SetDebug(true);
    PressB();  // banners are paused, so the key resumes them under its own token, which holds none of them
    EXPECT_EQ(Count("AdsService can't resume 'Banner'. Because it's not paused earlier by this suspender."), 1u);
    EXPECT_TRUE(service->IsBannerPaused());
    // This lifts the hold banners start with. From here the key's token is the only one in play,
    // so one press pauses them and the next resumes them.
    service->ShowBanners();
    EXPECT_TRUE(service->IsBannerShowed());
    PressB();
    EXPECT_TRUE(service->IsBannerPaused());
    EXPECT_FALSE(service->IsBannerShowed());
    PressB();
    EXPECT_TRUE(service->IsBannerShowed());
    // The build flavour is a setting of the whole program; left on, it would keep the debug key
    // working in later tests.
    engine::BuildFlavour::SetDebug(false);
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::AdsService

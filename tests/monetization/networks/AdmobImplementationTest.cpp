// The Admob adapter against its stand-in SDK: it starts only online and with consent, loads one ad per format,
// retries failed loads after the error delay, reports rewards (late ones within 0.25 s) and shows app-open ads
// on the return to the foreground unless paused.
#include "monetization/networks/admob/AdmobImplementation.h"
#include "monetization/networks/admob/AdmobRequestCreator.h"
#include "sdk/consent/ConsentSdk.h"
#include "tests/monetization/networks/NetworkTestRig.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob;
using AdsType = Kesto_common::AdsService::AdsType;
using networks_test::NetworkTestRig;

namespace {

// A test grants consent and sets the knobs first and calls Start last, because Start creates the
// adapter and begins loading at once when online and allowed.
class AdmobAdapter : public ::testing::Test {
protected:
    // The init state belongs to the class and not to an object; left at Finished by an earlier
    // test, it would make the next Init an error.
    void SetUp() override { AdmobImplementation::ResetState(); }
    void TearDown() override {
        // The SDK stops while the adapter still exists, and the adapter goes before the rig whose
        // container it was built with.
        rig.Sdks().Shutdown();
        admob.reset();
        AdmobImplementation::ResetState();
    }
    // Writes the stored choice into the file the consent SDK keeps, which stands for an earlier
    // run in which the user agreed.
    void GrantConsent() {
        std::filesystem::create_directories(rig.folder);
        std::ofstream(rig.folder / sdk::consent::ConsentSdk::STORE_FILE) << R"({"choice": "consent"})";
    }
    sdk::FormatKnobs& Knobs(const char* format) { return rig.sandbox.admob.formats[format]; }
    void Start(std::vector<AdsType> formats = {AdsType::Interstitial, AdsType::Reward, AdsType::Banner,
                                               AdsType::RewardedInterstitial, AdsType::AppOpen}) {
        rig.Sdks();
        admob = std::make_unique<AdmobImplementation>(rig.container);
        admob->Init(formats);
    }
    bool Ready(AdsType t) { return admob->IsReadyForShow(t); }
    int InitCalls() { return rig.Sdks().Admob().InitializeCalls(); }

    NetworkTestRig rig;
    std::unique_ptr<AdmobImplementation> admob;
};

TEST_F(AdmobAdapter, OnlineWithConsentTheSdkStartsWithinInitAndEveryFormatLoads) {
    GrantConsent();
    Start();
    // No frame has run since Init, so a count of 1 shows that the SDK was started inside the call
    // itself.
    EXPECT_EQ(InitCalls(), 1);
    EXPECT_TRUE(rig.Logged("AdmobImplementation Init"));
    EXPECT_FALSE(Ready(AdsType::Interstitial));
    // RunUntil returns the time it took, so a result below 0 means the condition was not met.
    EXPECT_GE(rig.RunUntil([&] { return Ready(AdsType::Interstitial) && Ready(AdsType::Reward) && Ready(AdsType::Banner) &&
                                        Ready(AdsType::RewardedInterstitial); }),
              0);
    EXPECT_TRUE(rig.Logged("Admob - Reward - Init"));
    EXPECT_TRUE(rig.Logged("Admob - Interstitial - OnLoaded"));
    EXPECT_FALSE(Ready(AdsType::AppOpen)) << "app-open ads are off in the store's settings";
    EXPECT_FALSE(rig.Logged("Admob - AppOpen - Init"));
    EXPECT_EQ(AdmobImplementation::State(), AdmobImplementation::InitState::Finished);
}

TEST_F(AdmobAdapter, OfflineNothingStartsUntilTheNetworkIsReachableThenConsentIsAwaited) {
    rig.SetOnline(false);
    Start();
    rig.RunSeconds(3);
    EXPECT_EQ(InitCalls(), 0);
    EXPECT_FALSE(Ready(AdsType::Interstitial));
    rig.SetOnline(true);
    rig.RunSeconds(0.55);  // the next look
    EXPECT_EQ(InitCalls(), 0) << "consent not asked for yet";
    EXPECT_FALSE(rig.Logged("AdmobImplementation Init"));
    // In the EEA a refresh finds consent required: still nothing starts.
    sdk::consent::ConsentInformation::Update({}, nullptr);
    rig.RunSeconds(0.3);
    EXPECT_EQ(InitCalls(), 0);
    EXPECT_FALSE(sdk::consent::ConsentInformation::CanRequestAds()) << "the region requires consent";
}

TEST_F(AdmobAdapter, ConsentIsPolledEveryHalfSecond) {
    // With consent not required, a finished refresh is enough to allow ads; before it, two seconds
    // of polling must not start anything.
    rig.sandbox.consent.consentRequired = false;
    Start();
    rig.RunSeconds(2);
    EXPECT_EQ(InitCalls(), 0);
    sdk::consent::ConsentInformation::Update({}, nullptr);
    // The upper bound is 0.5 s of latency, a poll of up to 0.5 s and 0.05 s for frame steps: 1.05
    // s.
    const double t = rig.RunUntil([&] { return InitCalls() == 1; }, 2);
    EXPECT_GE(t, 0.5);          // the refresh's latency
    EXPECT_LE(t, 0.5 + 0.55);   // plus at most one poll
}

TEST_F(AdmobAdapter, AFailedLoadIsRetriedAfterTheErrorDelayAndAPendingLoadIsNeverShortened) {
    GrantConsent();
    // A fill rate of 0 makes each load fail, so the retries can be counted.
    Knobs("interstitial").fillRate = 0;
    Start({AdsType::Interstitial});
    rig.RunUntil([&] { return rig.Logged("Admob - Interstitial - OnLoadFail: 'No fill (sandbox)'"); });
    const double failedAt = rig.Now();
    EXPECT_EQ(rig.Count("Admob - Interstitial - LoadAd"), 1);
    rig.RunSeconds(5);
    // A show request does nothing without an ad, and the pending retry keeps its own time.
    bool called = false;
    admob->ShowInterstitial([&] { called = true; });
    // 5 s and 9.9 s put the clock at 14.9 s after the failure, just short of the 15 s error delay.
    // Had the show request restarted the delay, the second load would come at about 20 s and miss
    // the 1 s window below.
    rig.RunSeconds(9.9);
    EXPECT_EQ(rig.Count("Admob - Interstitial - LoadAd"), 1);
    const double t = rig.RunUntil([&] { return rig.Count("Admob - Interstitial - LoadAd") == 2; }, 1);
    EXPECT_GE(t, 0);
    EXPECT_NEAR(rig.Now() - failedAt, 15, 0.05);
    EXPECT_FALSE(called);
}

TEST_F(AdmobAdapter, ARewardReportedJustAfterTheCloseStillCounts) {
    GrantConsent();
    // The ad's reward is due after 1 s and is made to arrive 0.1 s after the close. That lies
    // inside the adapter's 0.25 s wait, so the answer must be true.
    Knobs("reward") = {.lateRewardRate = 1, .lateRewardDelay = 0.1, .duration = 1};
    Start({AdsType::Reward});
    rig.RunUntil([&] { return Ready(AdsType::Reward); });
    // Empty until the callback runs, which keeps no answer yet apart from an answer of false.
    std::optional<bool> result;
    admob->ShowReward([&](bool earned) { result = earned; });
    rig.RunUntil([&] { return admob->IsExecutionNow(AdsType::Reward); }, 1);
    rig.RunSeconds(1.2);
    ASSERT_TRUE(rig.Click("AdClose"));
    rig.RunUntil([&] { return rig.Logged("OnClosed: No reward! WAIT!"); }, 1);
    const double closedAt = rig.Now();
    rig.RunUntil([&] { return result.has_value(); }, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_NEAR(rig.Now() - closedAt, 0.1, 0.05);
    EXPECT_TRUE(rig.Logged("Admob - Reward - Spend time: "));
    EXPECT_TRUE(rig.Logged("Admob - Reward - HandleOnClose: gain=True"));
    EXPECT_FALSE(admob->IsExecutionNow(AdsType::Reward));
}

TEST_F(AdmobAdapter, WithoutARewardTheCloseAnswersFalseAfterAQuarterSecond) {
    GrantConsent();
    // Closing at 1 s of 5 means no reward is earned, so the wait runs out with nothing to report.
    Knobs("reward").duration = 5;
    Start({AdsType::Reward});
    rig.RunUntil([&] { return Ready(AdsType::Reward); });
    std::optional<bool> result;
    admob->ShowReward([&](bool earned) { result = earned; });
    rig.RunSeconds(1);
    ASSERT_TRUE(rig.Click("AdClose"));  // before the countdown's end
    rig.RunUntil([&] { return rig.Logged("OnClosed: No reward! WAIT!"); }, 1);
    const double closedAt = rig.Now();
    rig.RunUntil([&] { return result.has_value(); }, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    // The wait can end only on a frame, so the tolerance is one and a half frames of 1/60 s.
    EXPECT_NEAR(rig.Now() - closedAt, 0.25, 1.5 / 60);
    // 1.1 s is enough for the normal delay after a completed show, far less than the 15 s after an
    // error.
    rig.RunSeconds(1.1);
    EXPECT_EQ(rig.Count("Admob - Reward - LoadAd"), 2) << "the next ad after the normal delay";
}

TEST_F(AdmobAdapter, ARewardedInterstitialClosedBeforeItsRewardAnswersFalseAtOnce) {
    GrantConsent();
    // The same late reward as in the reward test, but this format does not wait after the close,
    // so the reward 0.1 s later no longer counts.
    Knobs("rewardedInterstitial") = {.lateRewardRate = 1, .lateRewardDelay = 0.1, .duration = 1};
    Start({AdsType::RewardedInterstitial});
    rig.RunUntil([&] { return Ready(AdsType::RewardedInterstitial); });
    std::optional<bool> result;
    admob->ShowRewardedInterstitial([&](bool earned) { result = earned; });
    rig.RunSeconds(1.2);
    rig.Click("AdClose");
    rig.RunUntil([&] { return result.has_value(); }, 1);
    EXPECT_FALSE(result.value_or(true));
    EXPECT_TRUE(rig.Logged("Admob - RewardedInterstitial - OnClosed: gain=False"));
}

TEST_F(AdmobAdapter, AFailedShowAnswersFalseAndLoadsAgainAfterTheErrorDelay) {
    GrantConsent();
    Knobs("reward").showFailureRate = 1;
    Start({AdsType::Reward});
    rig.RunUntil([&] { return Ready(AdsType::Reward); });
    std::optional<bool> result;
    admob->ShowReward([&](bool earned) { result = earned; });
    rig.RunUntil([&] { return result.has_value(); }, 1);
    EXPECT_FALSE(result.value_or(true));
    EXPECT_TRUE(rig.Logged("Admob - Reward - OnFailedToOpen: The ad could not be shown (sandbox show failure)"));
    const double failedAt = rig.Now();
    // The 20 s limit leaves room for the 15 s delay, which a failed show shares with a failed
    // load.
    rig.RunUntil([&] { return rig.Count("Admob - Reward - LoadAd") == 2; }, 20);
    EXPECT_NEAR(rig.Now() - failedAt, 15, 0.05);
}

TEST_F(AdmobAdapter, AnInterstitialShowsAsAnOverlayAndReportsItsClose) {
    GrantConsent();
    Start({AdsType::Interstitial});
    rig.RunUntil([&] { return Ready(AdsType::Interstitial); });
    int closes = 0;
    admob->ShowInterstitial([&] { ++closes; });
    // No frame has passed since the first request, so the ad is taken at the request itself. A
    // call of this callback would add 100 and spoil the final count of 1.
    admob->ShowInterstitial([&] { closes += 100; });  // the ad is already used
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Shown("AdOverlay"));
    EXPECT_TRUE(admob->IsExecutionNow(AdsType::Interstitial));
    rig.Click("AdClose");
    rig.RunSeconds(0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(admob->IsExecutionNow(AdsType::Interstitial));
}

TEST_F(AdmobAdapter, AppOpenAdsShowOnTheReturnToTheForegroundUnlessPaused) {
    GrantConsent();
    // Must be set before Start: the shipped settings leave the format off, and it would not load.
    rig.Store().Admob_useAppOpen = true;
    Start({AdsType::AppOpen});
    rig.RunUntil([&] { return Ready(AdsType::AppOpen); });
    int before = 0, after = 0;
    admob->AppOpen_OnBeforeShow().Add([&] { ++before; });
    admob->AppOpen_OnAfterClose().Add([&] { ++after; });
    // The pause affects only the answer to focus changes; the loaded ad is kept and shows on the
    // next return after the pause ends.
    admob->AppOpen_IsPaused(true);
    rig.engine.NotifyFocusGained();
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Logged("Admob - AppOpen - App State is 'Foreground' - PAUSED!"));
    EXPECT_FALSE(rig.Shown("AdOverlay"));
    rig.engine.NotifyFocusLost();
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Logged("Admob - AppOpen - App State is 'Background' - no actions"));
    admob->AppOpen_IsPaused(false);
    rig.engine.NotifyFocusGained();
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Logged("Admob - AppOpen - App State is 'Foreground' - SHOW!"));
    EXPECT_TRUE(rig.Shown("AdOverlay"));
    EXPECT_EQ(before, 1);
    rig.Click("AdClose");
    rig.RunSeconds(0.1);
    EXPECT_EQ(after, 1);
    // Only 0.1 s after the close the next ad is not loaded yet, so this return finds nothing to
    // show.
    rig.engine.NotifyFocusGained();
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Logged("Admob - AppOpen - App State is 'Foreground' - NOT LOADED!"));
}

TEST_F(AdmobAdapter, TheBannerIsHiddenOnceLoadedAndReportsItsSizeWithAMarginWhileShown) {
    GrantConsent();
    engine::Screen::Set(1920, 1080, 320);
    Start({AdsType::Banner});
    admob->ShowBanner();  // nothing started yet: the script is not named
    rig.RunUntil([&] { return rig.Logged("Admob - Banner - LoadAd"); }, 2);
    admob->ShowBanner();
    // A show needs both printed values to be True. Here the ad is not loaded, so the first is
    // False; a repeated ShowBanner further down finds it loaded but already shown, and the second
    // is False.
    EXPECT_TRUE(rig.Logged("Admob - Banner - Can't Show: False, True"));
    rig.RunUntil([&] { return Ready(AdsType::Banner); });
    EXPECT_TRUE(rig.Logged("Admob - Banner - OnLoaded - try hide automaticaly"));
    rig.RunSeconds(0.05);
    EXPECT_FALSE(rig.Shown("AdmobBanner"));
    // The size is 0 while the banner is hidden, although it is loaded.
    EXPECT_EQ(admob->GetBannerSize().x, 0);
    admob->ShowBanner();
    admob->ShowBanner();
    EXPECT_TRUE(rig.Logged("Admob - Banner - Can't Show: True, False"));
    rig.RunSeconds(0.05);
    EXPECT_TRUE(rig.Shown("AdmobBanner"));
    EXPECT_FLOAT_EQ(admob->GetBannerSize().x, 1920);
    // The 180 px of the banner and a margin of 25 make 205.
    EXPECT_FLOAT_EQ(admob->GetBannerSize().y, 180 + 25);
    EXPECT_TRUE(admob->IsExecutionNow(AdsType::Banner));
    admob->HideBanner();
    admob->HideBanner();
    EXPECT_TRUE(rig.Logged("Admob - Banner - Can't Hide: False"));
    rig.RunSeconds(0.05);
    EXPECT_FALSE(rig.Shown("AdmobBanner"));
    engine::Screen::Set(1280, 720);
}

TEST_F(AdmobAdapter, ASecondInitialisationInTheProcessIsAnError) {
    GrantConsent();
    Start({AdsType::Interstitial});
    // Shares the class-wide state with the first adapter, which has already started the SDK, so
    // its Init reports an error and InitializeCalls stays at 1.
    AdmobImplementation second(rig.container);
    second.Init({AdsType::Interstitial});
    EXPECT_TRUE(rig.Logged("AdMob init error!"));
    EXPECT_EQ(InitCalls(), 1);
    // The second adapter is a local and dies before TearDown, so the SDK is stopped here while
    // both still exist.
    rig.Sdks().Shutdown();
}

TEST(AdmobBannerPosition, ConvertsEveryPositionWithACounterpart) {
    using P = KestoSubmodules::KestoCommon::AdsService::BannerPos;
    using A = sdk::admob::AdPosition;
    EXPECT_EQ(AdmobBanner::ConvertBannerPos_Kesto2Admob(P::TOP_CENTER), A::Top);
    EXPECT_EQ(AdmobBanner::ConvertBannerPos_Kesto2Admob(P::BOTTOM_RIGHT), A::BottomRight);
    EXPECT_EQ(AdmobBanner::ConvertBannerPos_Kesto2Admob(P::CENTER_CENTER), A::Center);
    // CENTER_LEFT has no counterpart, and the converter throws and does not pick a near position.
    // FAIL is reached only if nothing was thrown.
    try {
        AdmobBanner::ConvertBannerPos_Kesto2Admob(P::CENTER_LEFT);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Strange use of 'CENTER_LEFT' (Can't convert 'Kesto' BannerPos into 'Admob' AdPosition)");
    }
}

TEST(AdmobRequests, CarryTheExtrasTheSettingsAskForNpaFirst) {
    KestoSubmodules::KestoCommon::App::MobileStoreConfig c;
    EXPECT_TRUE(AdmobRequestCreator::Inst().CreateAdRequest(c).extras.empty());
    c.Admob_useNpa = c.Admob_useMaxContentRatingG = true;
    const auto extras = AdmobRequestCreator::Inst().CreateAdRequest(c).extras;
    // The extras are an ordered list, so the indices below check the order as well as the content.
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(extras[0], (std::pair<std::string, std::string>{"npa", "1"}));
    EXPECT_EQ(extras[1], (std::pair<std::string, std::string>{"max_ad_content_rating", "G"}));
    c.Admob_useSetTagForChildDirectedTreatmentTrue = true;
    c.Admob_testDevices = {"a", "b"};
    engine::LogCapture log;
    const auto config = AdmobRequestCreator::Inst().CreateRequestConfiguration(c);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->tagForChildDirectedTreatment, sdk::admob::TagForChildDirectedTreatment::True);
    EXPECT_EQ(config->testDeviceIds.size(), 2u);
    EXPECT_TRUE(log.Contains("AdMob: mobileStoreConfig.Admob_testDevicesCnt = 2"));
}

}  // namespace

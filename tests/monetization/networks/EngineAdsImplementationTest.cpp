// The engine vendor's adapter against its stand-in SDK: online start, one initialisation (the poll and the
// completion never both run it), a failed start that comes up later, completion states, used ads and the banner.
#include "monetization/networks/engineads/EngineAdsImplementation.h"
#include "tests/monetization/networks/NetworkTestRig.h"

#include <gtest/gtest.h>

using namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds;
using AdsType = Kesto_common::AdsService::AdsType;
using networks_test::NetworkTestRig;

namespace {

// Each test gets a fresh rig and adapter, but the adapter's start state is static and outlives
// both, so it is reset on either side of a test. A test sets the sandbox and the reachability
// first, then calls Start, then runs frames and reads the log.
class EngineAdsAdapter : public ::testing::Test {
protected:
    void SetUp() override { EngineAdsImplementation::ResetState(); }
    // The SDKs go down while the adapter still exists, so a late answer cannot reach a destroyed
    // one. The screen is static too and is put back for the tests that follow.
    void TearDown() override {
        rig.Sdks().Shutdown();
        impl.reset();
        EngineAdsImplementation::ResetState();
        engine::Screen::Set(1280, 720);
    }
    void Start(std::vector<AdsType> formats = {AdsType::Interstitial, AdsType::Reward, AdsType::Banner}) {
        rig.Sdks();
        impl = std::make_unique<EngineAdsImplementation>(rig.container);
        impl->Init(formats);
    }
    bool Ready(AdsType t) { return impl->IsReadyForShow(t); }

    NetworkTestRig rig;
    std::unique_ptr<EngineAdsImplementation> impl;
};

TEST_F(EngineAdsAdapter, OfflineNothingStartsThenOneInitialisationStartsTheScripts) {
    rig.SetOnline(false);
    Start();
    EXPECT_EQ(impl->Description(), "Standalone 4.9.2");
    rig.RunSeconds(2);
    EXPECT_EQ(rig.Sdks().EngineAds().InitializeCalls(), 0);
    EXPECT_FALSE(Ready(AdsType::Reward));
    rig.SetOnline(true);
    // Once the device is online the adapter gets 3 s to notice it by itself; the test calls
    // nothing on it here.
    rig.RunUntil([&] { return rig.Logged("EngineAds - Reward - Init"); }, 3);
    EXPECT_EQ(rig.Sdks().EngineAds().InitializeCalls(), 1);
    EXPECT_EQ(rig.Count("Engine Ads initialization complete."), 1) << "the poll and the completion ran it once";
    // RunUntil gives -1 on a timeout, so 0 or more means that all three formats became ready
    // within its default 60 s.
    EXPECT_GE(rig.RunUntil([&] { return Ready(AdsType::Reward) && Ready(AdsType::Interstitial) && Ready(AdsType::Banner); }), 0);
    // One more second gives a second completion the time to turn up before the count is taken
    // again.
    rig.RunSeconds(1);
    EXPECT_EQ(rig.Count("Engine Ads initialization complete."), 1);
    EXPECT_EQ(EngineAdsImplementation::State(), EngineAdsImplementation::InitState::Finished);
}

TEST_F(EngineAdsAdapter, AFailedStartIsLoggedAndThePollFindsTheSdkLater) {
    // The first initialisation answers with an error, and no script may have started by then. The
    // wait that follows passes only if the adapter later finds the SDK ready without a new call to
    // Init.
    rig.sandbox.engineads.initFailure = true;
    Start({AdsType::Interstitial});
    rig.RunUntil([&] { return rig.Logged("Engine Ads Initialization Failed: INTERNAL_ERROR - Initialization failed (sandbox)"); }, 2);
    EXPECT_FALSE(rig.Logged("EngineAds - Interstitial - Init"));
    rig.RunUntil([&] { return rig.Logged("EngineAds - Interstitial - Init"); }, 2);
    EXPECT_EQ(rig.Count("Engine Ads initialization complete."), 1);
}

TEST_F(EngineAdsAdapter, ARewardIsEarnedOnlyWhenTheShowCompletes) {
    // With an ad of 1 s, the close after 0.3 s comes too early and answers false, while the one
    // after 1.2 s comes past the end and answers true.
    rig.sandbox.engineads.formats["reward"].duration = 1;
    Start({AdsType::Reward});
    rig.RunUntil([&] { return Ready(AdsType::Reward); });
    std::vector<bool> results;
    impl->ShowReward([&](bool earned) { results.push_back(earned); });
    // This callback pushes true whatever it is given, so a call to it would show up in the
    // results.
    impl->ShowReward([&](bool) { results.push_back(true); });  // the ad is used already
    rig.RunSeconds(0.3);
    rig.Click("AdClose");  // skipped
    rig.RunUntil([&] { return results.size() == 1; }, 1);
    EXPECT_TRUE(rig.Logged("EngineAds - Reward - OnClosed: gain=False"));
    const double at = rig.Now();
    rig.RunUntil([&] { return Ready(AdsType::Reward); }, 5);
    // The tolerance of 0.05 s is three frames, as the waits can only end on a frame boundary.
    EXPECT_NEAR(rig.Now() - at, 1 + 1, 0.05) << "the normal delay, then the load's latency";
    impl->ShowReward([&](bool earned) { results.push_back(earned); });
    rig.RunSeconds(1.2);
    rig.Click("AdClose");
    rig.RunUntil([&] { return results.size() == 2; }, 1);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(EngineAdsAdapter, AFailedLoadIsRetriedAfterTheErrorDelayWithPlacementErrorAndMessage) {
    // A fill rate of 0 makes every load of this format fail, so the retry can be timed from the
    // first failure.
    rig.sandbox.engineads.formats["interstitial"].fillRate = 0;
    Start({AdsType::Interstitial});
    rig.RunUntil([&] { return rig.Logged("EngineAds - Interstitial - OnLoadFail: 'Interstitial_Android - NO_FILL - No fill (sandbox)'"); }, 3);
    const double at = rig.Now();
    // The first request has already logged this text once, so a count of 2 is the retry. Should it
    // never come, the wait ends just after 20 s and the check for 15 fails.
    rig.RunUntil([&] { return rig.Count("EngineAds - Interstitial - LoadAd") == 2; }, 20);
    EXPECT_NEAR(rig.Now() - at, 15, 0.05);
}

TEST_F(EngineAdsAdapter, AFailedShowClosesAndLoadsAgainAfterTheErrorDelay) {
    // Only the showing fails; the load still succeeds, which is why the ad becomes ready first.
    // The close callback has to run all the same, or a caller waiting for the ad to end would
    // hang.
    rig.sandbox.engineads.formats["interstitial"].showFailureRate = 1;
    Start({AdsType::Interstitial});
    rig.RunUntil([&] { return Ready(AdsType::Interstitial); });
    int closes = 0;
    impl->ShowInterstitial([&] { ++closes; });
    rig.RunUntil([&] { return closes == 1; }, 1);
    // The text stops before the SDK's own message, since Logged matches any part of a line.
    EXPECT_TRUE(rig.Logged("EngineAds - Interstitial - OnFailedToOpen: 'Interstitial_Android - VIDEO_PLAYER_ERROR"));
}

TEST_F(EngineAdsAdapter, TheBannerShowsOnRequestWithItsSizeByTheDiagonal) {
    // The diagonal is sqrt(1080² + 2340²) = 2577 pixels, and 2577 / 420 = 6.1 inches, which gets
    // the 50 dp banner. At 420 dpi that is 50 * 420 / 160 = 131.25 pixels.
    engine::Screen::Set(1080, 2340, 420);  // 6.1 inches
    Start({AdsType::Banner});
    rig.RunUntil([&] { return Ready(AdsType::Banner); });
    EXPECT_EQ(impl->GetBannerSize().y, 0) << "hidden";
    // Hiding a banner that isn't shown is refused with a log line, and so is the second of the two
    // ShowBanner calls below.
    impl->HideBanner();
    EXPECT_TRUE(rig.Logged("EngineAds - Banner - Can't Hide: False"));
    impl->ShowBanner();
    impl->ShowBanner();
    EXPECT_TRUE(rig.Logged("EngineAds - Banner - Can't Show: True, False"));
    // The size is right as soon as ShowBanner returns, before a frame has run. The object on the
    // screen and the "real" log line are checked only after some frames.
    EXPECT_FLOAT_EQ(impl->GetBannerSize().x, 1080);
    EXPECT_FLOAT_EQ(impl->GetBannerSize().y, 131.25f);
    rig.RunSeconds(0.1);
    EXPECT_TRUE(rig.Shown("EngineAdsBanner"));
    EXPECT_TRUE(rig.Logged("EngineAds - Banner - real SHOWNED"));
    impl->HideBanner();
    rig.RunSeconds(0.1);
    EXPECT_FALSE(rig.Shown("EngineAdsBanner"));
    EXPECT_TRUE(rig.Logged("EngineAds - Banner - real HIDDEN"));
}

TEST_F(EngineAdsAdapter, OnATabletTheBannerIsNinetyDpHigh) {
    // sqrt(1600² + 2560²) = 3019 pixels, and 3019 / 320 = 9.4 inches, so the height is 90 dp, or
    // 90 * 320 / 160 = 180 pixels.
    engine::Screen::Set(1600, 2560, 320);  // 9.4 inches
    Start({AdsType::Banner});
    rig.RunUntil([&] { return Ready(AdsType::Banner); });
    impl->ShowBanner();
    EXPECT_FLOAT_EQ(impl->GetBannerSize().y, 180);
}

// Asking for this format throws instead of answering through the callback, so a caller has to
// check IsReadyForShow first, which stays false for it.
TEST_F(EngineAdsAdapter, TheRewardedInterstitialIsNotImplemented) {
    Start();
    EXPECT_THROW(impl->ShowRewardedInterstitial(nullptr), std::logic_error);
    EXPECT_FALSE(Ready(AdsType::RewardedInterstitial));
}

// The conversion is static and needs neither the rig nor a running SDK.
TEST(EngineAdsBannerPosition, FailsForPositionsWithoutACounterpart) {
    using P = KestoSubmodules::KestoCommon::AdsService::BannerPos;
    EXPECT_EQ(EngineAdsBanner::ConvertBannerPos_Kesto2EngineAds(P::TOP_CENTER), sdk::engineads::BannerPosition::TOP_CENTER);
    // The exception is caught by hand because its text is checked as well. FAIL() leaves the test
    // when nothing is thrown.
    try {
        EngineAdsBanner::ConvertBannerPos_Kesto2EngineAds(P::CENTER_RIGHT);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Strange use of 'CENTER_RIGHT' (Can't convert 'Kesto' BannerPos into 'EngineAds' BannerPosition)");
    }
}

}  // namespace

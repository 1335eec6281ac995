/*
 * Drives the house-ad adapters and their windows on a loaded scene, and checks both what is drawn
 * and what the caller is told. A typical case loads the view, builds a BackFillImplementation on
 * it, calls Init with a set of formats, shows a window and then steps frames, reading callbacks,
 * fill amounts, texts and sprites back from the scene. The fixture holds the shared state: the
 * view, the configuration record, the device with its language, the banner holds and the opened
 * links. Language and store settings are not passed to a show, so a case has to write them before
 * the step that depends on them.
 */
#include "CrossPromoFixture.h"

#include "monetization/crosspromo/CrossPromoAdsBannerSize.h"
#include "monetization/crosspromo/CrossPromoAdsWindowFullScreen.h"
#include "monetization/crosspromo/CrossPromoImplementation.h"
#include "monetization/crosspromo/CrossPromoRewardCountdown.h"

#include <algorithm>
#include <optional>

using namespace crosspromotest;

namespace {

// Both adapters sit on the same view, so identity and readiness have to come from the adapter
// itself. Readiness follows the list given to Init: false before it, true for the listed formats
// afterwards, and still false for formats left out.
TEST_F(CrossPromoTest, HouseSourcesNameThemselvesAndAreReadyOnlyForTheFormatsTheyWereStartedWith) {
    LoadView();
    BackFillImplementation backFill(view);
    CrossPromoImplementation crossPromo(view);
    EXPECT_EQ(backFill.ImplId(), "BackFill");
    EXPECT_EQ(backFill.PriorityId(), "backfill");
    EXPECT_EQ(backFill.Description(), "");
    EXPECT_EQ(crossPromo.ImplId(), "CrossPromo");
    EXPECT_EQ(crossPromo.PriorityId(), "crosspromo");
    EXPECT_EQ(crossPromo.Description(), "Not supported");
    EXPECT_FALSE(crossPromo.AppOpen_IsPaused());
    EXPECT_FALSE(backFill.IsRealAd()) << "a house source serves before the priority document";
    EXPECT_FALSE(crossPromo.IsRealAd());

    // The pointers go through the common interface, so both adapters must pass the same readiness
    // checks; the one difference allowed is the language line in the log.
    for (IAdsImplementation* impl : std::initializer_list<IAdsImplementation*>{&backFill, &crossPromo}) {
        EXPECT_FALSE(impl->IsReadyForShow(AdsType::Reward)) << impl->ImplId() << " before Init";
        engine::LogCapture log;
        device.SetLanguageOverride("pt_BR");
        impl->Init({AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
        // Comparing with the loop's own pointer makes this two expectations in one: the line must
        // be there when backFill starts and must be absent when crossPromo does. It also shows the
        // locale being normalised, since pt_BR goes in with an underscore and comes out as pt-BR.
        EXPECT_EQ(log.Contains("CrossPromo lang - pt-BR"), impl == &backFill);
        for (AdsType t : {AdsType::Banner, AdsType::Interstitial, AdsType::Reward}) EXPECT_TRUE(impl->IsReadyForShow(t));
        EXPECT_FALSE(impl->IsReadyForShow(AdsType::AppOpen));
        EXPECT_FALSE(impl->IsReadyForShow(AdsType::RewardedInterstitial));
    }
    // Another adapter on the same view: AppOpen is ready here although backFill, started without
    // it, has just denied it. The formats therefore belong to the adapter and not to the view they
    // share.
    BackFillImplementation withAppOpen(view);
    withAppOpen.Init({AdsType::AppOpen});
    EXPECT_TRUE(withAppOpen.IsReadyForShow(AdsType::AppOpen));
}

TEST_F(CrossPromoTest, StartPaintsEveryLinkButtonInTheStoreColour) {
    LoadView();
    // The adapter is a temporary and is gone by the end of this statement, so the colours must
    // have been written to the view's own images. Just Interstitial is asked for, yet the Reward
    // and top banner buttons are expected to be painted too.
    BackFillImplementation(view).Init({AdsType::Interstitial});
    // Channels run from 0 to 1, so byte values are divided by 255: 0x87 is 135, which gives about
    // 0.529 for green. The float divisor matters, because an integer one would cut each fraction
    // to 0.
    const engine::Color play{1 / 255.0f, 0x87 / 255.0f, 0x5f / 255.0f, 1};
    for (const char* w : {"Interstitial", "Reward", "Banner_Top"}) {
        const engine::Color c = Window(w)->_linkButton->GetComponent<engine::Image>()->color;
        EXPECT_NEAR(c.g, play.g, 1e-3) << w;
        EXPECT_NEAR(c.r, play.r, 1e-3) << w;
    }
}

// Two ways out of a rewarded window lead to opposite answers, while the cleanup is the same for
// both: the banner hold is dropped and the format no longer counts as running. Without that
// release, banners would stay held after the ad.
TEST_F(CrossPromoTest, RewardedWindowReportsCloseAsEarnedAndSkipAsNotAndReleasesTheBannerEitherWay) {
    LoadView();
    BackFillImplementation backFill(view);
    backFill.Init({AdsType::Reward, AdsType::RewardedInterstitial, AdsType::Interstitial});
    // viaClose chooses how the window is dismissed and doubles as the expected answer, since Close
    // must report true and Skip false.
    struct Row {
        AdsType format;
        const char* window;
        bool viaClose;
    } rows[] = {{AdsType::Reward, "Reward", true}, {AdsType::Reward, "Reward", false},
                {AdsType::RewardedInterstitial, "RewardedInterstitial", true},
                {AdsType::RewardedInterstitial, "RewardedInterstitial", false}};
    for (const Row& r : rows) {
        std::vector<bool> answers;
        auto cb = [&answers](bool ok) { answers.push_back(ok); };
        if (r.format == AdsType::Reward) backFill.ShowReward(cb);
        else backFill.ShowRewardedInterstitial(cb);
        EXPECT_TRUE(backFill.IsExecutionNow(r.format));
        // Holds are looked up by the view's pointer, so the view is the holder whichever of its
        // windows is up.
        EXPECT_EQ(ads.bannerHolds.count(view), 1u) << "banners held while the window is up";
        Frames(3);
        CrossPromoAdsWindow* w = Window(r.window);
        r.viaClose ? w->Close() : w->Skip();
        // Comparing the whole vector checks the value and the number of calls together: a callback
        // fired twice would fail here even if both answers were right.
        EXPECT_EQ(answers, std::vector<bool>{r.viaClose});
        EXPECT_TRUE(ads.bannerHolds.empty());
        EXPECT_FALSE(backFill.IsExecutionNow(r.format));
        w->Close();  // a stray second close answers nobody again
        EXPECT_EQ(answers.size(), 1u);
    }
    // An interstitial has no reward to report, so its callback takes no argument and must run even
    // when the window is skipped; otherwise the caller would wait for a close that never comes.
    int closed = 0;
    backFill.ShowInterstitial([&closed] { ++closed; });
    Window("Interstitial")->Skip();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads.bannerHolds.empty());
}

// The wait depends on format and on the skippable setting: an interstitial takes 3 s either way, a
// rewarded window 10 s, or 5 s when skippable. Each row is sampled just before the bar fills, just
// after, and once the button's animation has settled.
TEST_F(CrossPromoTest, CloseButtonAppearsOnlyOnceTheBarHasFilledAndPopsBeyondFullSize) {
    LoadView();
    BackFillImplementation backFill(view);
    backFill.Init({AdsType::Reward, AdsType::RewardedInterstitial, AdsType::Interstitial});
    struct Row {
        AdsType format;
        const char* window;
        bool skippable;
        float seconds;
    } rows[] = {{AdsType::Interstitial, "Interstitial", false, 3},     {AdsType::Interstitial, "Interstitial", true, 3},
                {AdsType::Reward, "Reward", false, 10},                {AdsType::Reward, "Reward", true, 5},
                {AdsType::RewardedInterstitial, "RewardedInterstitial", false, 10},
                {AdsType::RewardedInterstitial, "RewardedInterstitial", true, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window + std::string(r.skippable ? " skippable" : ""));
        // Written after Init and before the show. One adapter serves all the rows, so the setting
        // has to be picked up anew for each showing; a value cached at Init would give the later
        // rows the wrong duration.
        config.config.MobileStoreConfigs[StoreId::STORE_GOOGLEPLAY].BackFill_skippableReward = r.skippable;
        if (r.format == AdsType::Interstitial) backFill.ShowInterstitial([] {});
        else if (r.format == AdsType::Reward) backFill.ShowReward([](bool) {});
        else backFill.ShowRewardedInterstitial([](bool) {});
        // Window returns the base type, while the bar, the close button and the background belong
        // to the full-screen one. static_cast does no check at run time, so the window names in
        // the table must stay those of full-screen windows.
        auto* w = static_cast<CrossPromoAdsWindowFullScreen*>(Window(r.window));
        engine::Transform& close = w->_closeButton->GetTransform();
        // With game time stopped, a bar driven by scaled time would stay at 0 and fail the checks
        // below. An ad has to run on even though the game behind it is paused.
        engine::Time::SetTimeScale(0);  // real time drives the windows
        // Stops a quarter of a second short. For a 3 s window that is 2.75 s and a fill of about
        // 0.917, which lies between the lower bound of 2.65 / 3 = 0.883 and 1.
        Seconds(r.seconds - 0.25);
        EXPECT_LT(w->_progressBar->fillAmount, 1.0f);
        EXPECT_GT(w->_progressBar->fillAmount, (r.seconds - 0.35f) / r.seconds);
        // Scale 0 is what keeps the button out of sight until the bar is full.
        EXPECT_FLOAT_EQ(close.localScale.x, 0);
        EXPECT_NEAR(w->_progressBar->color.a, 0.5f, 1e-5);
        EXPECT_NEAR(w->_bgImage->color.a, 0.92f, 1e-5);
        // Brings the total to 0.05 s past the duration, so the fill must now be exactly 1, clamped
        // and not running beyond it.
        Seconds(0.3);
        EXPECT_FLOAT_EQ(w->_progressBar->fillAmount, 1.0f);
        // The overshoot lasts a few frames and is gone when the animation ends, so the largest
        // scale is gathered frame by frame; a single look afterwards would see just the final 1.
        float peak = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            peak = std::max(peak, close.localScale.x);
        }
        EXPECT_GT(peak, 1.05f);  // the back-out overshoot
        EXPECT_NEAR(close.localScale.x, 1.0f, 1e-4);
        Seconds(0.6);
        EXPECT_NEAR(w->_progressBar->color.a, 1.0f, 1e-4);
        // The time scale is static and outlives the row, so it goes back to 1 before the window is
        // closed and the next one is shown.
        engine::Time::SetTimeScale(1);
        w->Close();
    }
}

// Checks the curve alone, without frames. Sampling it at 1001 points finds the top closely enough
// for a tolerance of 0.001, whereas the window test can miss the top between two frames and
// therefore asks for no more than 1.05.
TEST_F(CrossPromoTest, BackOutEasingStartsAtZeroEndsAtOneAndOvershootsByAboutTenPercent) {
    using W = CrossPromoAdsWindowFullScreen;
    EXPECT_NEAR(W::BackOut(0), 0, 1e-6);
    EXPECT_NEAR(W::BackOut(1), 1, 1e-6);
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, W::BackOut(i / 1000.0f));
    EXPECT_NEAR(peak, 1.0998f, 1e-3);
}

// The banner size comes from whichever banner window is active, and is zero when none is. The
// scene has a bottom banner too, but ShowBanner must leave it alone.
TEST_F(CrossPromoTest, OnlyTopBannersShowAndTheVisibleOneGivesTheSize) {
    LoadView();
    BackFillImplementation backFill(view);
    backFill.Init({AdsType::Banner});
    EXPECT_EQ(backFill.GetBannerSize(), engine::Vector2{});
    backFill.ShowBanner();
    EXPECT_TRUE(Window("Banner_Top")->Object().ActiveSelf());
    EXPECT_FALSE(Window("Banner_Bottom")->Object().ActiveSelf());
    EXPECT_TRUE(backFill.IsExecutionNow(AdsType::Banner));
    EXPECT_EQ(backFill.GetBannerSize(), (engine::Vector2{1280, 80}));
    engine::Screen::Set(2340, 1080);  // 80 canvas units on a 720-high canvas: 120 pixels
    EXPECT_EQ(backFill.GetBannerSize(), (engine::Vector2{2340, 120}));
    // The bottom banner is opened directly on its window, since the adapter does not show it.
    // HideBanner must still close it, or it would stay up and go on giving a size.
    Window("Banner_Bottom")->Show();
    backFill.HideBanner();
    EXPECT_FALSE(Window("Banner_Top")->Object().ActiveSelf());
    EXPECT_FALSE(Window("Banner_Bottom")->Object().ActiveSelf());
    EXPECT_EQ(backFill.GetBannerSize(), engine::Vector2{});
    EXPECT_FALSE(backFill.IsExecutionNow(AdsType::Banner));
}

// The draw of a game happens once per window and then sticks. If each showing drew evenly among
// three games, six in a row would agree about once in 243 runs, so a redraw would be noticed
// almost every time.
TEST_F(CrossPromoTest, AWindowAdvertisesOneGameForItsPicturesNameAndLinkOnEveryShowing) {
    LoadView();
    BackFillImplementation backFill(view);
    backFill.Init({AdsType::Interstitial});
    auto* w = static_cast<CrossPromoAdsWindowFullScreen*>(Window("Interstitial"));
    std::optional<std::string> first;
    std::string firstName;
    std::shared_ptr<engine::Picture> firstSplash;
    for (int showing = 0; showing < 6; ++showing) {
        backFill.ShowInterstitial([] {});
        Frames(2);
        // Fatal on purpose: the next line dereferences the value, so the test has to stop here if
        // no game was chosen.
        ASSERT_TRUE(w->CrossPromoAppConfig());
        const AppConfig& game = *w->CrossPromoAppConfig();
        EXPECT_EQ(w->LinkUri(), game.Links.at(StoreId::STORE_GOOGLEPLAY));
        const auto* splash = w->_graphicsImageTypes[0].Image();
        EXPECT_NE(splash->sprite->path.find(game.AppId + "_Splash"), std::string::npos);
        // The first showing sets the reference for the later ones; on that pass the comparisons
        // below hold trivially.
        if (!first) {
            first = game.AppId;
            firstName = w->_appNameText->text;
            firstSplash = splash->sprite;
        }
        EXPECT_EQ(game.AppId, *first);
        EXPECT_EQ(w->_appNameText->text, firstName);
        // Compares the shared pointers, not the pixels, so loading an equal picture a second time
        // would fail.
        EXPECT_EQ(splash->sprite, firstSplash) << "decoded once, kept for the run";
        w->Close();
    }
    // The name is the store's own when the game has one, in the device's language.
    const std::map<std::string, std::string> names = {{"com.hollowhouse.lighthouse", "Lighthouse Keeper"},
                                                      {"com.hollowhouse.frostbound", "Frostbound: Station 47"},
                                                      {"com.hollowhouse.carnival", "Carnival of Whispers: Escape"}};
    // at() throws for an AppId missing from the table, so a game added to the configuration also
    // needs its name here.
    EXPECT_EQ(firstName, names.at(*first));
    // The last showing has been closed by now, so the click reaches an inactive window and the
    // check after it can tell whether the link brought it back.
    w->OnLinkClick();
    EXPECT_EQ(opened, std::vector<std::string>{w->LinkUri()});
    EXPECT_TRUE(w->Object().ActiveSelf() == false);  // the link does not reopen or close anything by itself
}

// Guards against the opposite mistake to a redraw, namely a fixed choice that gives each window
// the same game. The loop ends as soon as three games were seen, and twelve seeds are the most it
// tries.
TEST_F(CrossPromoTest, WindowsDrawTheirGamesApartButEachKeepsItsOwn) {
    // With several games, different windows may advertise different ones; over many seeds every game turns up.
    std::set<std::string> seen;
    for (uint64_t seed = 0; seed < 12 && seen.size() < 3; ++seed) {
        // Seeded before the scene loads, so a draw made during loading, Construct or the show
        // falls under this seed.
        engine::Random::Seed(seed);
        engine::Engine fresh;
        engine::SceneLoader::LoadFile(fresh.GetWorld(), engine::Assets::Root(), "scenes/crosspromo/CrossPromoAdsView.yaml");
        auto* v = fresh.GetWorld().FindComponent<CrossPromoAdsView>(true);
        // This view lives in its own engine and did not come through LoadView, so it is handed the
        // fixture's ads and configuration by hand.
        v->Construct(&ads, &config);
        v->ShowInterstitial([] {});
        auto* w = fresh.GetWorld().FindByPath("CrossPromoAdsView/CrossPromoCanvas/Interstitial")->GetComponent<CrossPromoAdsWindow>();
        seen.insert(w->CrossPromoAppConfig()->AppId);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// Covers a view whose scene lacks a window. The caller must hear false within the call itself, as
// no frame is run here, and no banner hold may be left behind, because there is no window whose
// closing would release it.
TEST_F(CrossPromoTest, AFullScreenRequestWithoutAWindowOfItsFormatAnswersAtOnce) {
    LoadView();
    // remove_if just moves the kept windows to the front; erase then cuts off the rest. Without
    // the erase, the list would keep its old length.
    view->_adsWindows.erase(std::remove_if(view->_adsWindows.begin(), view->_adsWindows.end(),
                                           [](CrossPromoAdsWindow* w) { return w->AdsType() == AdsType::Reward; }),
                            view->_adsWindows.end());
    std::vector<bool> answers;
    view->ShowReward([&answers](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(ads.bannerHolds.empty());
}

TEST_F(CrossPromoTest, NoGameToPromoteLeavesTheWindowWithTheSiteLinkAndTheFailureName) {
    // The store keeps its entry but with an empty list, so this is a known store with nothing to
    // promote. The window must open all the same, with fallbacks in place of the link and the
    // name.
    config.config.CrossPromoConfig.AvailableCrossPromos[StoreId::STORE_GOOGLEPLAY] = {};
    LoadView();
    engine::LogCapture log;
    view->ShowInterstitial([] {});
    auto* w = static_cast<CrossPromoAdsWindowFullScreen*>(Window("Interstitial"));
    EXPECT_TRUE(w->Object().ActiveSelf());
    EXPECT_EQ(w->LinkUri(), "https://hollowhouse.itch.io");
    EXPECT_EQ(w->_appNameText->text, "Can't localize AppName");
    EXPECT_TRUE(log.Contains("no promoted game"));
}

// The fade runs from 0 to an alpha of 0.5 in 0.2 s. Halfway, a straight line would give 0.25, and
// the wide bounds around it leave the easing open while ruling out a jump to either end.
TEST_F(CrossPromoTest, DimmingOverlayFadesInOverAFifthOfASecondAndGoesAtOnce) {
    LoadView();
    view->EnableDummy();
    EXPECT_TRUE(view->_dummyCanvas->ActiveSelf());
    Seconds(0.1);
    EXPECT_GT(view->_dummyBg->color.a, 0.1f);
    EXPECT_LT(view->_dummyBg->color.a, 0.45f);
    Seconds(0.2);
    EXPECT_NEAR(view->_dummyBg->color.a, 0.5f, 1e-5);
    view->DisableDummy();
    // No frame has run since DisableDummy, so hiding must be immediate. The alpha is back at 0 as
    // well, so that the next fade starts from clear.
    EXPECT_FALSE(view->_dummyCanvas->ActiveSelf());
    EXPECT_EQ(view->_dummyBg->color.a, 0);
}

}  // namespace

// The house's pictures carry taglines: a device in a language the house drew them for (Russian) shows that
// drawing, with its Cyrillic taglines; English, and a language without drawings of its own, the plain pictures.
TEST_F(CrossPromoTest, PicturesFollowTheDevicesLanguageWhereTheyWereDrawnForIt) {
    // An empty suffix stands for the plain picture, so a Russian device expects "_Splash_ru.png"
    // and a German one "_Splash.png".
    struct Case {
        const char* locale;
        const char* suffix;  // after "<AppId>_<Kind>"
    };
    for (const Case c : {Case{"ru-RU", "_ru"}, Case{"ru", "_ru"}, Case{"en-GB", ""}, Case{"de-DE", ""}}) {
        SCOPED_TRACE(c.locale);
        device.SetLanguageOverride(c.locale);
        // Each case loads the scene anew. The old view has to go first, or the lookup by name
        // could find a window that already chose its picture in the previous language.
        engine.GetWorld().Clear();
        LoadView();
        BackFillImplementation backFill(view);
        backFill.Init({AdsType::Interstitial, AdsType::Banner});
        auto* w = static_cast<CrossPromoAdsWindowFullScreen*>(Window("Interstitial"));
        backFill.ShowInterstitial([] {});
        Frames(2);
        ASSERT_TRUE(w->CrossPromoAppConfig());
        const std::string appId = w->CrossPromoAppConfig()->AppId;
        const auto* splash = w->_graphicsImageTypes[0].Image();
        ASSERT_NE(splash->sprite, nullptr);
        const std::string path = splash->sprite->path;
        const std::string expected = appId + "_Splash" + c.suffix + ".png";
        // Compares the end of the path. A search for the AppId and "_Splash" would accept the
        // Russian drawing for an English device as well, while the tail with its ".png" tells them
        // apart. std::min keeps the unsigned subtraction from wrapping when the path is shorter
        // than the expected name.
        EXPECT_EQ(path.substr(path.size() - std::min(path.size(), expected.size())), expected) << path;
        w->Close();
    }
}

// A rewarded house window says that a reward follows and counts down to it in the device's language, then says it
// is earned; an interstitial window has no such line. Every window's badge marks it as an ad in the same language.
TEST_F(CrossPromoTest, ARewardedWindowCountsDownToItsRewardInTheDevicesLanguage) {
    // The expected texts fix the rounding: the seconds left are rounded up. One frame into the
    // window the label still says 10, and it says 7 with slightly under 6.5 s to go, where
    // rounding to the nearest would give 6.
    struct Case {
        const char* locale;
        const char* atStart;  // 10 s to go
        const char* later;    // 3.5 s in
        const char* earned;
        const char* badge;
    };
    for (const Case c : {Case{"ru-RU", "Награда через 10 с", "Награда через 7 с", "Награда получена", "РЕКЛАМА"},
                         Case{"en-US", "Reward in 10 s", "Reward in 7 s", "Reward earned", "AD"},
                         // A language without words of its own reads English.
                         Case{"ja-JP", "Reward in 10 s", "Reward in 7 s", "Reward earned", "AD"}}) {
        SCOPED_TRACE(c.locale);
        device.SetLanguageOverride(c.locale);
        engine.GetWorld().Clear();
        LoadView();
        BackFillImplementation backFill(view);
        backFill.Init({AdsType::Reward, AdsType::RewardedInterstitial, AdsType::Interstitial});
        for (const char* windowName : {"Reward", "RewardedInterstitial"}) {
            SCOPED_TRACE(windowName);
            auto* w = Window(windowName);
            if (std::string(windowName) == "Reward") backFill.ShowReward([](bool) {});
            else backFill.ShowRewardedInterstitial([](bool) {});
            Frames(1);
            engine::SceneObject* label = w->Object().FindChild("Card/RewardCountdown/Label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(w->Object().FindChild("Card/Badge/Label")->GetComponent<engine::Text>()->text, c.badge);
            auto* text = label->GetComponent<engine::Text>();
            EXPECT_EQ(text->text, c.atStart);
            Seconds(3.5);
            EXPECT_EQ(text->text, c.later);
            // Adds up to about 10.5 s, past the 10 s wait, so the countdown must have given way to
            // the earned text.
            Seconds(7);
            EXPECT_EQ(text->text, c.earned);
            w->Close();
            Frames(1);
        }
        // The missing object is the expectation: an interstitial carries the badge but promises
        // nothing, so its scene has no countdown at all.
        EXPECT_EQ(Window("Interstitial")->Object().FindChild("Card/RewardCountdown"), nullptr);
        backFill.ShowInterstitial([] {});
        Frames(1);
        EXPECT_EQ(Window("Interstitial")->Object().FindChild("Card/Badge/Label")->GetComponent<engine::Text>()->text, c.badge);
        Window("Interstitial")->Close();
    }
}

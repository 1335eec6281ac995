/*
 * Checks how panels are moved and resized to stay clear of the screen's unsafe edges and of an
 * advertising banner at the top. The fixture builds a canvas and creates panels on it, and Banner
 * changes the size reported by the shared ads object before raising its event, to which active
 * panels respond. Pixel measures are halved into canvas units before they are compared with a
 * panel's offsets. Panels are prepared while inactive, because the fitting happens when they are
 * enabled and again at each banner event they hear.
 */
#include "../crosspromo/CrossPromoFixture.h"

#include "monetization/ads/UiSaveAreaAnchor.h"

using namespace crosspromotest;
using KestoSubmodules::KestoCommon::AdsService::Align;
using KestoSubmodules::KestoCommon::AdsService::UiSaveAreaAnchor;

namespace {

// A canvas of p = 0.5 canvas units a pixel (1440-pixel-high screen, 720-unit reference height).
class UiAnchor : public CrossPromoTest {
protected:
    engine::SceneObject* canvas = engine.GetWorld().CreateObject("Canvas");
    UiAnchor() {
        canvas->AddComponent<engine::Canvas>();
        // A match value of 1 scales by height alone, so the width of the screen does not affect
        // the factor of 720 / 1440 = 0.5.
        canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
        engine::Screen::Set(2560, 1440);
    }
    struct Panel {
        engine::RectTransform* rt;
        UiSaveAreaAnchor* anchor;
    };
    Panel Make(Align align, bool saveY = true) {
        auto* o = engine.GetWorld().CreateObject("Panel", canvas);
        // The panel stays inactive until its alignment, its save flag and the ads service are set,
        // so the first fit already sees them. The starting position of 12, 40 makes it visible
        // which coordinate is kept.
        o->SetActive(false);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        rt->anchoredPosition = {12, 40};
        auto* a = o->AddComponent<UiSaveAreaAnchor>();
        a->_align = align;
        a->needToSaveY = saveY;
        a->Construct(&ads);
        o->SetActive(true);
        return {rt, a};
    }
    void Banner(float heightPixels) {
        // The size is stored before the event, since listeners read it from the service. A panel
        // that misses the event still finds the new size later.
        ads.bannerSize = {2560, heightPixels};
        ads.bannerEvent.Invoke();
    }
};

TEST_F(UiAnchor, EveryAlignmentWithTheBannerUpAndDown) {
    // A notch of 80 px on the left, 20 px unsafe at the right, 60 px at the top and 40 px at the bottom.
    engine::Screen::SetSafeArea({80, 40, 2560 - 80 - 20, 1440 - 40 - 60});
    // The panels exist together and hear the same event, so one banner change refits the whole
    // set.
    auto top = Make(Align::Top), bottom = Make(Align::Bottom), full = Make(Align::Full), screen = Make(Align::FullScreen);
    auto none = Make(Align::None);
    const engine::Vector2 noneBefore = none.rt->anchoredPosition;
    // Going back to 0 after 150 proves that a fit starts from the saved position. If it built on
    // the previous result, the offsets would add up.
    for (float bannerPx : {0.0f, 150.0f, 0.0f}) {
        SCOPED_TRACE(bannerPx);
        Banner(bannerPx);
        const float banner = bannerPx * 0.5f, topMargin = 30, bottomMargin = 20;
        // With the 150 px banner this is 40 - 75 - 30 = -65, and without it 10. The bottom panel
        // stays at 40 + 20 = 60 either way, and for both the x of 12 is replaced by 0.
        EXPECT_EQ(top.rt->anchoredPosition, (engine::Vector2{0, 40 - banner - topMargin}));
        EXPECT_EQ(bottom.rt->anchoredPosition, (engine::Vector2{0, 40 + bottomMargin}));
        // Stretched panels shrink instead of moving: with the banner the top edge comes down by 75
        // + 30 = 105 units.
        EXPECT_FLOAT_EQ(full.rt->OffsetMax().y, -(banner + topMargin));
        EXPECT_FLOAT_EQ(full.rt->OffsetMin().y, bottomMargin);
        EXPECT_FLOAT_EQ(screen.rt->OffsetMin().x, 40);   // the 80 px notch
        EXPECT_FLOAT_EQ(screen.rt->OffsetMax().x, -10);  // the 20 px strip
        EXPECT_FLOAT_EQ(screen.rt->OffsetMax().y, -(banner + topMargin));
        EXPECT_FLOAT_EQ(screen.rt->OffsetMin().y, bottomMargin);
        EXPECT_EQ(none.rt->anchoredPosition, noneBefore);
    }
}

TEST_F(UiAnchor, APortraitPhoneWithoutNotchKeepsItsOffsetAndWithoutSavingTheBaseIsZero) {
    engine::Screen::Set(1080, 1920);
    EXPECT_EQ(Make(Align::Top).rt->anchoredPosition, (engine::Vector2{0, 40}));
    // With needToSaveY off, the panel's own y of 40 is dropped and the fit starts from 0.
    EXPECT_EQ(Make(Align::Top, false).rt->anchoredPosition, (engine::Vector2{0, 0}));
}

TEST_F(UiAnchor, ADisabledPanelIgnoresBannerChangesAndIsRefittedWhenEnabled) {
    auto top = Make(Align::Top);
    top.rt->Object().SetActive(false);
    Banner(150);
    EXPECT_EQ(top.rt->anchoredPosition, (engine::Vector2{0, 40}));
    EXPECT_EQ(ads.bannerEvent.Count(), 0u) << "a disabled panel does not listen";
    top.rt->Object().SetActive(true);
    // No new event is raised: enabling alone picks up the stored 150 px, giving 40 - 75 = -35.
    EXPECT_EQ(top.rt->anchoredPosition, (engine::Vector2{0, 40 - 75}));
}

TEST_F(UiAnchor, WithoutAServiceOnlyTheSafeAreaCounts) {
    // The safe height leaves 1440 - 1380 = 60 px at the top, or 30 units.
    engine::Screen::SetSafeArea({0, 0, 2560, 1380});
    auto* o = engine.GetWorld().CreateObject("Loose", canvas);
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>()->anchoredPosition = {0, 10};
    // Construct is not called, so the component has no ads service and must fit without a banner
    // height.
    o->AddComponent<UiSaveAreaAnchor>();
    o->SetActive(true);
    EXPECT_EQ(o->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{0, 10 - 30}));
}

}  // namespace

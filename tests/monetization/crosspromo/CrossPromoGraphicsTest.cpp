/*
 * Checks how a promo banner window fills its images, picks its link and reads its game's document,
 * and how a banner shifts away from the unsafe edges of the screen. The first group writes its own
 * files under a temporary assets root, builds an inactive window by hand and calls Init directly,
 * so the files must be on disk before that call. The second group builds a small canvas, sets the
 * safe area and lets a frame pass before it reads positions.
 */
#include "CrossPromoFixture.h"

#include "monetization/crosspromo/CrossPromoAdsBannerCorrectToSaveArea.h"
#include "monetization/crosspromo/CrossPromoAdsWindowBanner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

using namespace crosspromotest;

namespace {

// A promoted game of the test's own in an assets folder of its own, with pictures of the sizes a case wants.
class PromoPictures : public CrossPromoTest {
protected:
    std::filesystem::path assets = dir / "assets";
    // Read while members are initialised, before the constructor body changes the process-wide
    // root, so the destructor can put it back.
    std::string previousRoot = engine::Assets::Root();
    CrossPromoAdsWindowBanner* window = nullptr;
    std::vector<engine::Image*> images;

    PromoPictures() {
        std::filesystem::create_directories(assets / "AppConfig/BackFill");
        std::filesystem::create_directories(assets / "settings");
        // The only link is for STORE_APPSTORE; the link test relies on this to have no page for
        // the build's own store.
        Write("AppConfig/BackFill/com.test.game.json",
              R"({"AppId": "com.test.game", "LocalizedAppName": {"en": "Test"}, "Links": {"STORE_APPSTORE": "https://apps.example/x"}})");
        Write("settings/crosspromo.yaml", "fallbackLinkUrl: \"https://maker.example\"\n");
        engine::Assets::SetRoot(assets.string());
        config.config.CrossPromoConfig.AvailableCrossPromos = {{StoreId::DEFAULT, {"com.test.game"}}};
        auto* o = engine.GetWorld().CreateObject("Banner_Top");
        // Inactive before the window is added, so the component has its configuration from
        // Construct before the object could be activated.
        o->SetActive(false);
        window = o->AddComponent<CrossPromoAdsWindowBanner>();
        window->Construct(&config);
    }
    ~PromoPictures() override { engine::Assets::SetRoot(previousRoot); }

    void Write(const std::string& path, const std::string& text) { std::ofstream(assets / path) << text; }
    void Png(const std::string& kind, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
        IMG_SavePNG(s, (assets / ("AppConfig/BackFill/com.test.game_" + kind + ".png")).c_str());
        SDL_FreeSurface(s);
    }
    // Entries go straight into the window's list in call order, and that is the order in which the
    // loading walks them.
    engine::Image* AddImage(CrossPromoGraphicsType type) {
        auto* img = engine.GetWorld().CreateObject("Image", &window->Object())->AddComponent<engine::Image>();
        GraphicsImageType entry;
        entry._image = img;
        entry._graphicsType = type;
        window->_graphicsImageTypes.push_back(entry);
        return img;
    }
};

// The third row has the same 1024:150 proportion at half size and is still reported, so the check
// is on exact pixels and not on the shape.
TEST_F(PromoPictures, ABannerOfTheExpectedSizeLogsNothingAndAnyOtherSizeIsReportedButShown) {
    const struct {
        int w, h;
        bool reported;
    } rows[] = {{1024, 150, false}, {1024, 151, true}, {512, 75, true}};
    for (const auto& r : rows) {
        Png("Banner", r.w, r.h);
        engine::Image* banner = AddImage(CrossPromoGraphicsType::Banner);
        engine::LogCapture log;
        window->Init(nullptr, nullptr);
        ASSERT_TRUE(banner->sprite);
        EXPECT_EQ(banner->sprite->width, r.w);
        EXPECT_EQ(banner->sprite->height, r.h);
        EXPECT_TRUE(banner->preserveAspect);
        const std::string line = fmt::format("BackFill Banner loaded with wrong size({0}x{1}) use ({2}x{3})!", r.w, r.h, 1024, 150);
        EXPECT_EQ(log.Contains(line), r.reported) << r.w << "x" << r.h;
        EXPECT_EQ(log.Contains("wrong size"), r.reported);
        // Drops this pass's entry, so the next Init fills just the new image from the overwritten
        // file.
        window->_graphicsImageTypes.clear();
    }
}

TEST_F(PromoPictures, AMissingPictureStopsTheLoadingAndFilledImagesAreNotDecodedAgain) {
    Png("Icon", 64, 64);
    Png("Banner", 1024, 150);
    engine::Image* icon = AddImage(CrossPromoGraphicsType::Icon);
    engine::Image* splash = AddImage(CrossPromoGraphicsType::Splash);  // no such picture
    engine::Image* banner = AddImage(CrossPromoGraphicsType::Banner);
    window->Init(nullptr, nullptr);
    ASSERT_TRUE(icon->sprite);
    EXPECT_FALSE(splash->sprite);
    EXPECT_FALSE(banner->sprite) << "entries after the missing one keep what the scene gave them";
    // Keeps the first sprite to compare by identity: an equal handle after the second load means
    // the icon was left alone while the other two were filled.
    const auto first = icon->sprite;
    Png("Splash", 100, 50);
    window->LoadGraphics();
    EXPECT_EQ(icon->sprite, first);
    ASSERT_TRUE(splash->sprite);
    EXPECT_TRUE(banner->sprite);
}

TEST_F(PromoPictures, NoPageOnTheBuildsStoreLinksToTheMakersSite) {
    // The document names no page for the build's store, so the link comes from fallbackLinkUrl in
    // settings/crosspromo.yaml, and a click must open that same address.
    window->Init(nullptr, nullptr);
    EXPECT_EQ(window->LinkUri(), "https://maker.example");
    window->OnLinkClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example"});
}

TEST_F(PromoPictures, AnUnreadableDocumentIsReportedAndDrawnAgainNextTime) {
    Write("AppConfig/BackFill/com.test.game.json", "{ not json");
    engine::LogCapture log;
    window->Init(nullptr, nullptr);
    EXPECT_FALSE(window->CrossPromoAppConfig());
    EXPECT_TRUE(log.Contains("cannot read \"AppConfig/BackFill/com.test.game\""));
    Write("AppConfig/BackFill/com.test.game.json", R"({"AppId": "com.test.game"})");
    // The first failure is not remembered: a second Init reads the rewritten file and now holds a
    // configuration.
    window->Init(nullptr, nullptr);
    ASSERT_TRUE(window->CrossPromoAppConfig());
    EXPECT_EQ(window->CrossPromoAppConfig()->AppId, "com.test.game");
}

class SaveAreaBanner : public CrossPromoTest {
protected:
    engine::RectTransform* Banner(CrossPromoAdsBannerCorrectToSaveArea::Align align) {
        auto* canvas = engine.GetWorld().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 1;
        auto* o = engine.GetWorld().CreateObject("Banner", canvas);
        o->SetActive(false);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // A start other than zero tells a replaced position from an untouched one.
        rt->anchoredPosition = {5, 5};
        o->AddComponent<CrossPromoAdsBannerCorrectToSaveArea>()->align = align;
        o->SetActive(true);
        return rt;
    }
};

TEST_F(SaveAreaBanner, MovesInwardByTheUnsafeStripOfItsEdge) {
    using A = CrossPromoAdsBannerCorrectToSaveArea::Align;
    engine::Screen::Set(2160, 1080);
    engine::Screen::SetSafeArea({0, 30, 2160, 990});  // 30 px unsafe at the bottom, 60 at the top
    auto* top = Banner(A::Top);
    auto* bottom = Banner(A::Bottom);
    Frames(1);
    // 60 px at the top are 60 * 720 / 1080 = 40 canvas units, negative because inward from the top
    // is down; the 30 px at the bottom give +20. The starting 5 is replaced, since adding to it
    // would give -35 and 25.
    EXPECT_NEAR(top->anchoredPosition.y, -60 * 720.0f / 1080, 1e-3);
    EXPECT_EQ(top->anchoredPosition.x, 0);
    EXPECT_NEAR(bottom->anchoredPosition.y, 30 * 720.0f / 1080, 1e-3);
    engine::LogCapture log;
    auto* full = Banner(A::Full);
    Frames(1);
    EXPECT_TRUE(log.Contains("Can't process value of allign 'Full'!"));
    EXPECT_EQ(full->anchoredPosition, (engine::Vector2{5, 5}));
}

}  // namespace

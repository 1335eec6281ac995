/*
 * Walks the shipped configuration's promo lists and loads what each listed game needs from the
 * real assets folder. The ids from all stores are merged first, then each id leads by a naming
 * rule to its files: the resource folder plus the id for the document, and the same with _Splash,
 * _Banner or _Icon for the pictures and their SVG sources.
 */
#include "appframe/config/provider/AppConfigProvider.h"
#include "engine/core/Assets.h"
#include "engine/platform/Resources.h"
#include "engine/render/Picture.h"
#include "monetization/crosspromo/CrossPromoAdsWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using KestoSubmodules::KestoCommon::App::AppConfig;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;

// Every game the build may promote ships a readable document, names in several languages, a store page and its
// three pictures at the sizes the windows expect, each made from the SVG beside it.
TEST(ShippedPromos, EveryPromotedGameHasItsDocumentNamesLinkAndPictures) {
    const KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider provider;
    // A set, so a game listed for several stores is checked once.
    std::set<std::string> ids;
    for (const auto& [store, list] : provider.AppConfig().CrossPromoConfig.AvailableCrossPromos) ids.insert(list.begin(), list.end());
    // Without a minimum, an empty configuration would skip the loop and pass.
    ASSERT_GE(ids.size(), 3u);
    const engine::Resources resources(engine::Assets::Root());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const auto text = resources.LoadText(CrossPromoAdsWindow::RESOURCE_FOLDER + id);
        ASSERT_TRUE(text);
        AppConfig game;
        std::string error;
        // ASSERT ends the whole test, so the games after the first unreadable document are not
        // looked at in that run.
        ASSERT_TRUE(AppConfig::TryRead(*text, game, &error)) << error;
        EXPECT_EQ(game.AppId, id);
        EXPECT_GE(game.LocalizedAppName.size(), 5u);
        EXPECT_TRUE(game.LocalizedAppName.count("en") && game.LocalizedAppName.count("ru"));
        EXPECT_TRUE(game.Links.count(StoreId::STORE_GOOGLEPLAY));
        const struct {
            const char* kind;
            int w, h;
        } pictures[] = {{"Splash", 1024, 500}, {"Banner", 1024, 150}, {"Icon", 512, 512}};
        for (const auto& p : pictures) {
            const std::string name = CrossPromoAdsWindow::RESOURCE_FOLDER + id + "_" + p.kind;
            const auto bytes = resources.LoadBytes(name);
            ASSERT_TRUE(bytes) << name;
            const auto picture = engine::Picture::Decode(*bytes, name);
            ASSERT_TRUE(picture) << name << " is a PNG or JPEG";
            EXPECT_EQ(picture->width, p.w) << name;
            EXPECT_EQ(picture->height, p.h) << name;
            std::ifstream svg(engine::Assets::PathOf(name + ".svg"));
            // A missing SVG leaves this text empty, and the search below then fails with the
            // file's name.
            std::stringstream source;
            source << svg.rdbuf();
            // For the banner the pattern is viewBox="0 0 1024 150", quotes included, so the
            // drawing must declare the same size as its picture.
            EXPECT_TRUE(std::regex_search(source.str(), std::regex("viewBox=\"0 0 " + std::to_string(p.w) + " " +
                                                                   std::to_string(p.h) + "\"")))
                << name << ".svg";
        }
    }
}

}  // namespace

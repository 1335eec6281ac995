/*
 * Checks which cross-promotion list the config picks for the running build and how it draws an app
 * id from it. The expectations treat Google Play as the build's store: its list is used first,
 * DEFAULT only when the store has no entry, and otherwise there is no answer. Each test fills the
 * public map directly and then reads it back through the config.
 */
#include "appframe/config/CrossPromoConfig.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using KestoSubmodules::KestoCommon::App::CrossPromoConfig;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;

TEST(CrossPromoConfigTest, TheBuildsStoreListWinsEvenEmptyThenDefaultThenNothing) {
    const struct {
        const char* what;
        std::map<StoreId, std::vector<std::string>> lists;
        std::optional<std::string> expected;
    } rows[] = {
        {"store list", {{StoreId::STORE_GOOGLEPLAY, {"a"}}, {StoreId::DEFAULT, {"d"}}}, "a"},
        {"empty store list", {{StoreId::STORE_GOOGLEPLAY, {}}, {StoreId::DEFAULT, {"d"}}}, std::nullopt},
        {"default only", {{StoreId::STORE_APPSTORE, {"x"}}, {StoreId::DEFAULT, {"d"}}}, "d"},
        {"neither", {{StoreId::STORE_APPSTORE, {"x"}}}, std::nullopt},
    };
    // Lists that yield an id hold just one, so the random draw has a single possible result. An
    // empty store list still gives a non-null list but no id.
    for (const auto& r : rows) {
        CrossPromoConfig c;
        c.AvailableCrossPromos = r.lists;
        EXPECT_EQ(c.BackFillAppId(), r.expected) << r.what;
        EXPECT_EQ(c.GetPromosList() != nullptr, r.lists.count(StoreId::STORE_GOOGLEPLAY) || r.lists.count(StoreId::DEFAULT))
            << r.what;
    }
}

TEST(CrossPromoConfigTest, EveryReadDrawsAfreshFromTheWholeList) {
    engine::Random::Seed(7);
    CrossPromoConfig c;
    c.AvailableCrossPromos = {{StoreId::STORE_GOOGLEPLAY, {"a", "b", "c"}}};
    std::set<std::string> seen;
    // Dereferencing needs an id on every draw, which the non-empty list provides.
    for (int i = 0; i < 60; ++i) seen.insert(*c.BackFillAppId());
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST(CrossPromoConfigTest, ExampleDataFillsTheStoreAndDefaultWithTheExampleId) {
    CrossPromoConfig c;
    c.AvailableCrossPromos = {{StoreId::STORE_YANDEX, {"y"}}};
    c.DebugFillExampleData();
    // Two entries, not three: the Yandex entry set above is gone, so the example data replaces the
    // map instead of merging into it.
    ASSERT_EQ(c.AvailableCrossPromos.size(), 2u);
    EXPECT_EQ(c.AvailableCrossPromos.at(StoreId::STORE_GOOGLEPLAY), std::vector<std::string>{"com.hollowhouse.lighthouse"});
    EXPECT_EQ(c.AvailableCrossPromos.at(StoreId::DEFAULT), std::vector<std::string>{"com.hollowhouse.lighthouse"});
}

}  // namespace

// List helpers: membership, empty-or-missing, add-and-return, and the seeded random element.
#include "appframe/services/ListExtensions.h"
#include "engine/core/Random.h"
#include "monetization/ads/AdsType.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Kesto_common::AdsService::AdsType;
using Kesto_common::General::Extentions::ListExtensions;

TEST(ListExtensions, IsOneOfAndIsNullOrEmpty) {
    // The candidates can be a braced list, as here, or an existing vector, as with the names
    // below.
    EXPECT_TRUE(ListExtensions::IsOneOf(AdsType::Banner, {AdsType::Banner, AdsType::Reward}));
    EXPECT_FALSE(ListExtensions::IsOneOf(AdsType::AppOpen, {AdsType::Banner, AdsType::Reward}));
    const std::vector<std::string> names = {"admob", "yandex_standalone"};
    EXPECT_TRUE(ListExtensions::IsOneOf(std::string("admob"), names));
    EXPECT_FALSE(ListExtensions::IsOneOf(std::string("Admob"), names)) << "exact, case-sensitive";

    // A typed null pointer stands for the missing list, since a bare nullptr would not tell the
    // template its element type. Both the pointer and the reference form are checked, and a null
    // pointer counts as empty.
    const std::vector<int>* missing = nullptr;
    const std::vector<int> empty, one = {7};
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&one));
}

TEST(ListExtensions, AddToAddsAndHandsTheItemBack) {
    std::vector<const char*> list;
    const char* item = ListExtensions::AddTo("x", list);
    ASSERT_EQ(list.size(), 1u);
    // Compares addresses, not text: the list must hold the very pointer that was handed back.
    EXPECT_EQ(list[0], item);
}

TEST(ListExtensions, GetRandomItemGivesTheDefaultForNoElementsAndCoversEveryIndex) {
    const std::vector<const char*>* missing = nullptr;
    const std::vector<const char*> empty;
    // The default of a pointer element type is nullptr, for a missing list as well as for an empty
    // one.
    EXPECT_EQ(ListExtensions::GetRandomItem(missing), nullptr);
    EXPECT_EQ(ListExtensions::GetRandomItem(empty), nullptr);
    const std::vector<std::string> one = {"only"};
    EXPECT_EQ(ListExtensions::GetRandomItem(one), "only");

    const std::vector<int> three = {10, 20, 30};
    // Seeding fixes the sequence, so the coverage check below gives the same result on every run.
    // The draws are kept in order for the second pass.
    engine::Random::Seed(5);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        first.push_back(ListExtensions::GetRandomItem(three));
        seen.insert(first.back());
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30})) << "every index is drawn, none outside";
    // The same seed must bring back the same 200 draws in the same order. ASSERT stops at the
    // first difference, as later ones would only repeat the news.
    engine::Random::Seed(5);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(ListExtensions::GetRandomItem(three), first[i]) << "seeded draws repeat";
}

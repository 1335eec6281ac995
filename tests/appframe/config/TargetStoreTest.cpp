// The run's store: the names a command line or a setting may give it, and the setting the build ships.
#include "appframe/config/TargetStore.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreFromName;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;

// Matching is by the whole string, including case and the leading underscore: "_yandex" and
// "STORE_YANDEX" name the same store, while "yandex", "_YANDEX" and "store_yandex" name none. A
// number or an empty text gives nullopt as well, not a default store.
TEST(TargetStoreTest, AStoreIsNamedByItsAliasOrItsMemberNameExactly) {
    const struct {
        const char* name;
        std::optional<StoreId> store;
    } cases[] = {
        {"gp", StoreId::STORE_GOOGLEPLAY},
        {"_yandex", StoreId::STORE_YANDEX},
        {"_gd", StoreId::STORE_DISTRIBUTION},
        {"_crazy", StoreId::STORE_CRAZY},
        {"ios", StoreId::STORE_APPSTORE},
        {"huawei", StoreId::STORE_HUAWEI},
        {"STORE_YANDEX", StoreId::STORE_YANDEX},
        {"STORE_PIX", StoreId::STORE_PIX},  // no alias, but a member
        {"DEFAULT", std::nullopt},          // no store a build serves
        {"yandex", std::nullopt},
        {"_YANDEX", std::nullopt},
        {"store_yandex", std::nullopt},
        {"5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StoreFromName(c.name), c.store) << c.name;
}

// The expected store comes from the shipped setting, so changing that setting means changing this
// test.
TEST(TargetStoreTest, TheShippedSettingChoosesGooglePlayAndAScopeGivesItsStoreBack) {
    std::string error;
    EXPECT_EQ(TargetStore::FromSetting(error), StoreId::STORE_GOOGLEPLAY) << error;
    EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_GOOGLEPLAY);
    {
        // A store other than the shipped one, so that both the switch and the return show. The
        // closing brace ends the scope and brings the earlier store back.
        const TargetStore::Scoped web(StoreId::STORE_CRAZY);
        EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_CRAZY);
    }
    EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_GOOGLEPLAY);
}

}  // namespace

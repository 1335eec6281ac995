// The list of ad sources for the store this build targets.
#include "app/startup/AdsImplementationsSetBuilder.h"

#include "appframe/config/TargetStore.h"
#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/externalcmds/ExternalCmdsService.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "support/FixedConfigProvider.h"

#include <gtest/gtest.h>

namespace KestoSubmodules::KestoCommon::AdsService {
namespace {

using FixedConfig = testing_support::FixedConfigProvider;

// Reduces a list to its ids in list order, so one comparison checks the members, their count and
// their order.
std::vector<std::string> Ids(const AdsImplementationsSetBuilder::Implementations& list) {
    std::vector<std::string> ids;
    for (const auto& implementation : list) ids.push_back(implementation->ImplId());
    return ids;
}

// What a build asks the container for: the configuration record and the command bridge.
struct Rig {
    // The body runs once all members exist, so the address of config is already valid here. The
    // container is declared last and therefore destroyed first, while the config it points to and
    // the engine are still alive.
    Rig() {
        container.Bind<App::Provider::IAppConfigProvider, FixedConfig>().FromExisting(&config);
        container.Bind<ExternalCmds::IExternalCmdsService, ExternalCmds::ExternalCmdsService>()
            .AsSingleInstance()
            .FromNewObject();
    }
    engine::Engine engine;
    FixedConfig config;
    engine::Container container;
};

TEST(AdsImplementationsSetBuilderTest, GooglePlayGetsTheThreeNetworksThenTheHouseSourceAndEveryBuildANewList) {
    Rig rig;
    engine::Container& container = rig.container;

    AdsImplementationsSetBuilder builder;
    // Binding alone creates nothing. This check has to come before Build, or the one after it
    // would not show that building made the bridge.
    EXPECT_FALSE(container.IsCreated<ExternalCmds::IExternalCmdsService>());
    const auto first = builder.Build(nullptr, container);
    EXPECT_TRUE(container.IsCreated<ExternalCmds::IExternalCmdsService>()) << "building makes the command bridge";
    EXPECT_EQ(Ids(first), (std::vector<std::string>{"Admob", "Yandex", "EngineAds", "BackFill"}));
    EXPECT_EQ(first[0]->PriorityId(), "admob");
    EXPECT_EQ(first[1]->PriorityId(), "yandex_standalone");
    EXPECT_EQ(first[2]->PriorityId(), "engineads_standalone");
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(first[i]->IsRealAd()) << first[i]->ImplId() << " waits for priority";
    EXPECT_FALSE(first[3]->IsRealAd()) << "the house source serves at once";

    // The first list is kept while the second is built. With both alive, no address can be reused,
    // so different pointers really mean new objects.
    const auto second = builder.Build(nullptr, container);
    ASSERT_EQ(second.size(), 4u) << "the store table is filled once, the list anew";
    for (size_t i = 0; i < 4; ++i) EXPECT_NE(second[i].get(), first[i].get());
}

// Three stores share the list of WebPage followed by BackFill, and the other four listed here get
// an empty list, which is a valid result and not an error.
TEST(AdsImplementationsSetBuilderTest, WebStoresGetThePagesSourceWithTheHouseBehindOtherStoresNothing) {
    using StoreImplementations::Stores::StoreId;
    using StoreImplementations::Stores::TargetStore;
    const struct {
        StoreId store;
        std::vector<std::string> ids;
    } cases[] = {
        {StoreId::STORE_YANDEX, {"WebPage", "BackFill"}},
        {StoreId::STORE_DISTRIBUTION, {"WebPage", "BackFill"}},
        {StoreId::STORE_CRAZY, {"WebPage", "BackFill"}},
        {StoreId::STORE_APPSTORE, {}},
        {StoreId::STORE_AMAZON, {}},
        {StoreId::STORE_HUAWEI, {}},
        {StoreId::STORE_PIX, {}},
    };
    for (const auto& c : cases) {
        // The store has to be in place before Build reads it. Being declared first, the scope also
        // ends last in each pass, after the list, the builder and the rig, so every case starts
        // from the store set before the loop.
        const TargetStore::Scoped store(c.store);
        Rig rig;
        engine::Container& container = rig.container;
        AdsImplementationsSetBuilder builder;
        const auto list = builder.Build(nullptr, container);
        EXPECT_EQ(Ids(list), c.ids) << StoreImplementations::Stores::StoreIdName(c.store);
        // Four of the cases expect an empty list, where reading element 0 would be undefined
        // behaviour.
        if (!list.empty()) {
            EXPECT_EQ(list[0]->PriorityId(), "webpage");
        }
    }
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::AdsService

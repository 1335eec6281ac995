// The configuration record: defaults of absent members, the spelling of enumerations and store keys, the shipped
// record of this game, and the provider's broken set-up errors.
#include "appframe/config/AppConfig.h"
#include "appframe/config/BuildSettings.h"
#include "appframe/config/TargetStore.h"
#include "appframe/config/provider/AppConfigProvider.h"
#include "engine/core/Assets.h"
#include "../../engine/platform/TempDir.h"

#include <gtest/gtest.h>

using namespace KestoSubmodules::KestoCommon::App;
using KestoSubmodules::KestoCommon::App::Provider::AppConfigError;
using KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;
using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;
using KestoSubmodules::KestoMonetization::WebLinks::AccountId;

namespace {

// Feeds short JSON documents to AppConfig::TryRead and checks the record that comes out, then
// loads whole records by application id through AppConfigProvider. The two report trouble
// differently: TryRead returns false, fills the error text and leaves the record as it was, while
// the provider's constructor throws AppConfigError. ReadStoreBlock wraps the members of one store
// in a complete document, so the tests of defaults need to write only the part they are about.
MobileStoreConfig ReadStoreBlock(const std::string& block) {
    AppConfig config;
    std::string error;
    // A function that returns a value cannot use ASSERT_TRUE, so a failed read is recorded here
    // and the function still goes on to return a block.
    EXPECT_TRUE(AppConfig::TryRead(R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": )" + block + "}}", config, &error))
        << error;
    return config.MobileStoreConfigs[StoreId::STORE_GOOGLEPLAY];
}

TEST(AppConfig, AnEmptyStoreBlockKeepsEveryDefault) {
    const MobileStoreConfig m = ReadStoreBlock("{}");
    EXPECT_EQ(m.InterstitialColdownSeconds, 0) << "no cooldown";
    EXPECT_EQ(m.BannerCheckDelaySeconds, 0);
    EXPECT_EQ(m.Account, AccountId::HollowHouseStudio);
    // Each network has its own pair of wait members with its own defaults, so all five are listed;
    // one left at 0 would fail here.
    for (int wait : {m.Admob_waitLoadAfterNormalSeconds, m.EngineAds_waitLoadAfterNormalSeconds,
                     m.Yandex_waitLoadAfterNormalSeconds, m.Kidoz_waitLoadAfterNormalSeconds,
                     m.Huawei_waitLoadAfterNormalSeconds})
        EXPECT_EQ(wait, 1);
    for (int wait : {m.Admob_waitLoadAfterErrorSeconds, m.EngineAds_waitLoadAfterErrorSeconds,
                     m.Yandex_waitLoadAfterErrorSeconds, m.Kidoz_waitLoadAfterErrorSeconds,
                     m.Huawei_waitLoadAfterErrorSeconds})
        EXPECT_EQ(wait, 15);
    EXPECT_EQ(m.Admob_appOpenOrientation, engine::ScreenOrientation::Portrait);
    // The number is pinned as well as the name, since a document may give an enumeration as a
    // number.
    EXPECT_EQ(static_cast<int>(m.Admob_appOpenOrientation), 1);
    EXPECT_TRUE(m.Admob_testDevices.empty());
    EXPECT_FALSE(m.Admob_useAppOpen || m.Admob_useNpa || m.Admob_useMaxContentRatingG ||
                 m.Admob_useSetTagForChildDirectedTreatmentTrue || m.EngineAds_useTestMode || m.Huawei_useTestMode ||
                 m.BackFill_skippableReward);
    EXPECT_TRUE(m.Admob_idInterstitial.empty() && m.Yandex_idBanner.empty() && m.EngineAds_gameId.empty());
}

// Defaults apply member by member: a block that sets some values keeps 1 and 15 for the waits it
// leaves out.
TEST(AppConfig, AnAdmobBlockWithoutWaitsGetsOneAndFifteenSeconds) {
    const MobileStoreConfig m = ReadStoreBlock(R"({"Admob_idReward": "r", "InterstitialColdownSeconds": 45})");
    EXPECT_EQ(m.Admob_idReward, "r");
    EXPECT_EQ(m.InterstitialColdownSeconds, 45);
    EXPECT_EQ(m.Admob_waitLoadAfterNormalSeconds, 1);
    EXPECT_EQ(m.Admob_waitLoadAfterErrorSeconds, 15);
}

TEST(AppConfig, EnumerationsAndStoreKeysAreSpelledByName) {
    AppConfig config;
    std::string error;
    // An unknown member such as "SomethingNew" is skipped, whereas an unknown store key fails the
    // read, as the STORE_MOON case further down shows. "DEFAULT" is a store key like the others
    // and works in nested maps too.
    ASSERT_TRUE(AppConfig::TryRead(R"({
        "AppId": "com.example.other",
        "MobileStoreConfigs": {"STORE_HUAWEI": {"Account": "HollowHouseKids",
                                                 "Admob_appOpenOrientation": "LandscapeRight"}},
        "Links": {"STORE_GOOGLEPLAY": "https://play.example/a", "DEFAULT": "https://web.example/a"},
        "LocalizedAppNameStores": {"STORE_YANDEX": {"ru": "Другое"}},
        "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": ["com.example.one"]}},
        "SomethingNew": {"ignored": true}
    })", config, &error)) << error;
    EXPECT_EQ(config.AppId, "com.example.other");
    EXPECT_EQ(config.MobileStoreConfigs.at(StoreId::STORE_HUAWEI).Account, AccountId::HollowHouseKids);
    EXPECT_EQ(config.MobileStoreConfigs.at(StoreId::STORE_HUAWEI).Admob_appOpenOrientation,
              engine::ScreenOrientation::LandscapeRight);
    EXPECT_EQ(config.Links.at(StoreId::DEFAULT), "https://web.example/a");
    EXPECT_EQ(config.LocalizedAppNameStores.at(StoreId::STORE_YANDEX).at("ru"), "Другое");
    EXPECT_EQ(config.CrossPromoConfig.AvailableCrossPromos.at(StoreId::DEFAULT),
              std::vector<std::string>{"com.example.one"});
}

TEST(AppConfig, NumbersStillReadAndNullMembersCountAsAbsent) {
    AppConfig config;
    std::string error;
    // The key "1" stands for STORE_GOOGLEPLAY and the account 3 for HollowHouseCasual, so
    // documents written with numbers depend on these values staying put. A null wait must give the
    // default 15, not 0.
    ASSERT_TRUE(AppConfig::TryRead(R"({"MobileStoreConfigs": {"1": {"Account": 3, "Admob_idBanner": null,
                                     "Admob_waitLoadAfterErrorSeconds": null}}, "Rating": null})",
                                   config, &error)) << error;
    const MobileStoreConfig& m = config.MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    EXPECT_EQ(m.Account, AccountId::HollowHouseCasual);
    EXPECT_TRUE(m.Admob_idBanner.empty());
    EXPECT_EQ(m.Admob_waitLoadAfterErrorSeconds, 15);
}

TEST(AppConfig, BrokenDocumentsFailNamingTheMemberAndLeaveTheRecord) {
    struct Case {
        const char* text;
        const char* where;
    };
    // `where` is the text the error must contain. It is empty for the two documents that are not
    // complete JSON, and an empty string is found in any text, so for these only the failure
    // itself is checked. 2.5 is a valid number but no whole one, so VotesCount refuses it.
    const Case cases[] = {
        {R"({"MobileStoreConfigs": {"STORE_MOON": {}}})", "STORE_MOON"},
        {R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"InterstitialColdownSeconds": "sixty"}}})",
         "InterstitialColdownSeconds"},
        {R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"Account": "Nobody"}}})", "Account"},
        {R"({"VotesCount": 2.5})", "VotesCount"},
        {R"([1, 2])", "object"},
        {R"({"AppId": "x")", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        AppConfig config;
        // The mark is set before the read so that a partly applied document would show: the
        // unclosed one carries an AppId of "x", which must not replace "kept".
        config.AppId = "kept";
        std::string error;
        EXPECT_FALSE(AppConfig::TryRead(c.text, config, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(config.AppId, "kept") << c.text;
    }
}

TEST(AppConfig, TheShippedRecordReadsWithAGooglePlayBlockForTheTargetStore) {
    EXPECT_EQ(TargetStore::StoreId(), StoreId::STORE_GOOGLEPLAY);
    const AppConfigProvider provider;
    const AppConfig& config = provider.AppConfig();
    EXPECT_EQ(config.AppId, BuildSettings::ApplicationId());
    // ASSERT ends the test here if the block is absent; the at() below would otherwise throw and
    // hide the reason.
    ASSERT_TRUE(config.MobileStoreConfigs.contains(TargetStore::StoreId()));
    const MobileStoreConfig& m = config.MobileStoreConfigs.at(TargetStore::StoreId());
    EXPECT_GT(m.InterstitialColdownSeconds, 0);
    EXPECT_GT(m.BannerCheckDelaySeconds, 0);
    // The ids are gathered by address, so the loop checks the record's own strings without copying
    // them. Only their presence is checked, not their values.
    for (const std::string* id : {&m.Admob_idInterstitial, &m.Admob_idReward, &m.Admob_idBanner, &m.Admob_idAppopen,
                                  &m.Yandex_idInterstitial, &m.Yandex_idReward, &m.Yandex_idBanner,
                                  &m.EngineAds_gameId, &m.EngineAds_idReward})
        EXPECT_FALSE(id->empty());
    EXPECT_TRUE(config.Links.contains(StoreId::STORE_GOOGLEPLAY));
}

TEST(AppConfigProvider, AMissingOrUnreadableRecordIsBrokenSetUpNamingTheResource) {
    engine::testing::TempDir assets;
    // Reaching ADD_FAILURE means that the constructor accepted the record. An exception of another
    // type is not caught here and fails the test too.
    try {
        AppConfigProvider provider("com.example.none", assets.Path().string());
        ADD_FAILURE() << "a missing record must not load";
    } catch (const AppConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("\"AppConfig/com.example.none\""), std::string::npos) << e.what();
    }
    // This is valid JSON with a number where an object belongs, so the error must name both the
    // resource and the member that could not be read.
    engine::testing::WriteFile(assets / "AppConfig/com.example.bad.json", R"({"MobileStoreConfigs": 5})");
    try {
        AppConfigProvider provider("com.example.bad", assets.Path().string());
        ADD_FAILURE() << "an unreadable record must not load";
    } catch (const AppConfigError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"AppConfig/com.example.bad\""), std::string::npos) << what;
        EXPECT_NE(what.find("MobileStoreConfigs"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
    }
    engine::testing::WriteFile(assets / "AppConfig/com.example.good.json", R"({"AppId": "com.example.good"})");
    // The good record lies in the same folder as the bad one, which shows that the failures above
    // came from the records and not from the folder passed in.
    EXPECT_EQ(AppConfigProvider("com.example.good", assets.Path().string()).AppConfig().AppId, "com.example.good");
}

}  // namespace

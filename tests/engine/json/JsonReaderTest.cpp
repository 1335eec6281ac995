/*
 * Checks how JsonReader::Read fills C++ values from JSON text, from whole records down to bare
 * vectors and maps. The macros beside the types below list the members and enumeration names the
 * reader may use, and the tests feed literal text and compare the target and the error string. Two
 * rules run through them: a member absent from the text keeps the value it had, and a failure
 * anywhere refuses the whole read, leaving the target as it was. For a wrong value, the error
 * gives the path to it.
 */
#include "engine/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

// The numbers skip from 2 to 5, so a value's number differs from its position in the list. A
// reader that went by position would get STORE_YANDEX wrong.
enum class Store { DEFAULT = 0, STORE_GOOGLEPLAY = 1, STORE_APPSTORE = 2, STORE_YANDEX = 5 };
// Listing the names lets text use either form: "STORE_APPSTORE" and 2 mean the same, both as a
// value and as a map key.
HH_JSON_ENUM(Store, DEFAULT, STORE_GOOGLEPLAY, STORE_APPSTORE, STORE_YANDEX)

enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3 };  // numbers only

// Some defaults, such as 1 and 15, aren't zero, so a test can tell a member that kept its default
// from one that was zeroed.
struct StoreBlock {
    int BannerCheckDelaySeconds = 0;
    int Admob_waitLoadAfterNormalSeconds = 1;
    int Admob_waitLoadAfterErrorSeconds = 15;
    bool Admob_useNpa = false;
    // Being optional is what makes null acceptable here; a plain string member refuses it.
    std::optional<std::string> Admob_idBanner;
    std::vector<std::string> Admob_testDevices;
    Orientation Admob_appOpenOrientation = Orientation::Portrait;
    // The narrowest integer in the records. Values outside 0 to 255 must be refused, not wrapped:
    // 300 would otherwise become 44, and -1 would become 255.
    std::uint8_t Account = 0;
};
HH_JSON_RECORD(StoreBlock, BannerCheckDelaySeconds, Admob_waitLoadAfterNormalSeconds, Admob_waitLoadAfterErrorSeconds,
               Admob_useNpa, Admob_idBanner, Admob_testDevices, Admob_appOpenOrientation, Account)

struct Promos {
    // JSON keys are text, so each one has to be converted to a Store, and a key that matches no
    // member fails the read.
    std::map<Store, std::vector<std::string>> AvailableCrossPromos;
};
HH_JSON_RECORD(Promos, AvailableCrossPromos)

struct AppRecord {
    // A default that isn't empty shows whether a failed or partial read touched the member.
    std::string AppId = "unset";
    std::map<Store, StoreBlock> MobileStoreConfigs;
    Promos CrossPromoConfig;
    std::map<std::string, std::string> LocalizedAppName;
    std::unordered_map<Store, std::map<std::string, std::string>> LocalizedAppNameStores;
    float Rating = 4.5f;
    int VotesCount = -1;
    Store Preferred = Store::DEFAULT;
    // Keys are parsed as whole numbers from their text, sign included, so "-3" becomes -3 and
    // "seven" is an error.
    std::map<int, std::string> Numbered;
    // Takes any JSON value as it stands, with no type to check it against.
    nlohmann::json Extra;
};
HH_JSON_RECORD(AppRecord, AppId, MobileStoreConfigs, CrossPromoConfig, LocalizedAppName, LocalizedAppNameStores,
               Rating, VotesCount, Preferred, Numbered, Extra)

struct InfoFile {
    std::vector<std::string> ads_priority;
};
HH_JSON_RECORD(InfoFile, ads_priority)

struct Empty {};
// A record with no members still requires an object: it ignores whatever the object holds, but
// refuses an array.
HH_JSON_RECORD(Empty)

TEST(JsonReaderTest, AbsentMembersKeepTheRecordsValues) {
    AppRecord app;
    ASSERT_TRUE(JsonReader::Read("{}", app));
    EXPECT_EQ(app.AppId, "unset");
    EXPECT_EQ(app.Rating, 4.5f);
    EXPECT_EQ(app.VotesCount, -1);
    EXPECT_TRUE(app.MobileStoreConfigs.empty());

    StoreBlock block;
    block.BannerCheckDelaySeconds = 60;  // a value set before the read stays too
    // One member is present, so just that one changes, from 1 to 3.
    ASSERT_TRUE(JsonReader::Read(R"({"Admob_waitLoadAfterNormalSeconds": 3})", block));
    EXPECT_EQ(block.BannerCheckDelaySeconds, 60);
    EXPECT_EQ(block.Admob_waitLoadAfterNormalSeconds, 3);
    EXPECT_EQ(block.Admob_waitLoadAfterErrorSeconds, 15);
    EXPECT_FALSE(block.Admob_idBanner.has_value());
}

TEST(JsonReaderTest, ReadsANestedDocumentAndIgnoresUnknownMembers) {
    // Mixes the accepted forms in one document: unknown members at two depths, stores keyed by
    // name and by number, an empty array, a whole number for a float and a number with a point for
    // an integer.
    const char* text = R"({
        "AppId": "com.maker.hollow",
        "Unknown": {"deep": [1, 2, {"x": null}]},
        "MobileStoreConfigs": {
            "STORE_GOOGLEPLAY": {"BannerCheckDelaySeconds": 30, "Admob_idBanner": "ca-app-pub-1/2",
                                 "Admob_testDevices": ["a", "b"], "Admob_appOpenOrientation": 3,
                                 "Admob_useNpa": true, "NotAField": 1},
            "2": {"Admob_waitLoadAfterErrorSeconds": 20}
        },
        "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": ["com.maker.other"], "STORE_YANDEX": []}},
        "LocalizedAppName": {"en": "Hollow House", "ru": "Пустой дом"},
        "LocalizedAppNameStores": {"STORE_YANDEX": {"ru": "Дом"}},
        "Rating": 4,
        "VotesCount": 1200.0,
        "Preferred": "STORE_APPSTORE",
        "Numbered": {"-3": "minus three", "7": "seven"},
        "Extra": {"kept": [true]}
    })";
    AppRecord app;
    std::string error;
    ASSERT_TRUE(JsonReader::Read(text, app, &error)) << error;
    EXPECT_EQ(app.AppId, "com.maker.hollow");
    ASSERT_EQ(app.MobileStoreConfigs.size(), 2u);
    const StoreBlock& gp = app.MobileStoreConfigs.at(Store::STORE_GOOGLEPLAY);
    EXPECT_EQ(gp.BannerCheckDelaySeconds, 30);
    EXPECT_EQ(gp.Admob_waitLoadAfterErrorSeconds, 15);  // absent inside a map value: the record's default
    EXPECT_EQ(gp.Admob_idBanner, "ca-app-pub-1/2");
    EXPECT_EQ(gp.Admob_testDevices, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gp.Admob_appOpenOrientation, Orientation::LandscapeLeft);
    EXPECT_TRUE(gp.Admob_useNpa);
    EXPECT_EQ(app.MobileStoreConfigs.at(Store::STORE_APPSTORE).Admob_waitLoadAfterErrorSeconds, 20);  // key by number
    EXPECT_EQ(app.CrossPromoConfig.AvailableCrossPromos.at(Store::DEFAULT),
              (std::vector<std::string>{"com.maker.other"}));
    EXPECT_TRUE(app.CrossPromoConfig.AvailableCrossPromos.at(Store::STORE_YANDEX).empty());
    EXPECT_EQ(app.LocalizedAppName.at("ru"), "Пустой дом");
    EXPECT_EQ(app.LocalizedAppNameStores.at(Store::STORE_YANDEX).at("ru"), "Дом");
    // A whole number is fine for a float member.
    EXPECT_EQ(app.Rating, 4.0f);
    // 1200.0 has no fraction, so an integer member takes it; 1.5 is refused in the mismatch cases
    // below.
    EXPECT_EQ(app.VotesCount, 1200);
    EXPECT_EQ(app.Preferred, Store::STORE_APPSTORE);
    EXPECT_EQ(app.Numbered.at(-3), "minus three");
    EXPECT_EQ(app.Extra, nlohmann::json::parse(R"({"kept": [true]})"));
}

TEST(JsonReaderTest, OptionalMembersAreClearedByNull) {
    StoreBlock block;
    block.Admob_idBanner = "before";
    // Null counts as a present value, so it clears the earlier string, whereas leaving the member
    // out would keep it.
    ASSERT_TRUE(JsonReader::Read(R"({"Admob_idBanner": null})", block));
    EXPECT_FALSE(block.Admob_idBanner.has_value());
    ASSERT_TRUE(JsonReader::Read(R"({"Admob_idBanner": "after"})", block));
    EXPECT_EQ(block.Admob_idBanner, "after");
}

TEST(JsonReaderTest, TheRemotePriorityDocument) {
    InfoFile info;
    ASSERT_TRUE(JsonReader::Read(R"({"ads_priority": ["yandex_standalone", "admob"], "version": 3})", info));
    EXPECT_EQ(info.ads_priority, (std::vector<std::string>{"yandex_standalone", "admob"}));
    // The same record is read again. An empty array that is present replaces the two entries;
    // arrays aren't appended to.
    ASSERT_TRUE(JsonReader::Read(R"({"ads_priority": []})", info));
    EXPECT_TRUE(info.ads_priority.empty());
    Empty empty;
    EXPECT_TRUE(JsonReader::Read(R"({"anything": 1})", empty));
    EXPECT_FALSE(JsonReader::Read("[]", empty));
}

// Every wrong type fails the read, names the place, and leaves the record as it was.
TEST(JsonReaderTest, ATypeMismatchFailsTheReadAndNamesTheMember) {
    struct Case {
        const char* text;
        // Searched for inside the error, so a row may give just the part that matters, such as the
        // path and the start of the reason.
        const char* where;
    };
    // A path joins members and map keys with dots and adds array positions in brackets, counted
    // from zero: in ["a", 2] the bad element is [1]. Map keys appear as written, so "1" isn't
    // turned into a store name. A fault at the top level is reported under "document". The size
    // cases go past their types: 3000000000 is above 2147483647, the largest 32-bit int, and 1e300
    // is far above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"VotesCount": "12"})", "VotesCount: expected integer, found string \"12\""},
        {R"({"VotesCount": 1.5})", "VotesCount: expected integer, found number 1.5"},
        {R"({"VotesCount": true})", "VotesCount: expected integer, found boolean true"},
        {R"({"VotesCount": 3000000000})", "VotesCount: expected a smaller integer"},
        {R"({"VotesCount": null})", "VotesCount: expected integer, found null"},
        {R"({"AppId": 5})", "AppId: expected string, found number 5"},
        {R"({"AppId": null})", "AppId: expected string, found null"},
        {R"({"Rating": "4.5"})", "Rating: expected number"},
        {R"({"Rating": 1e300})", "Rating: expected a smaller number"},
        {R"({"Preferred": "STORE_NOWHERE"})", "Preferred: expected a member of the enumeration"},
        {R"({"LocalizedAppName": ["en"]})", "LocalizedAppName: expected object, found array"},
        {R"({"LocalizedAppName": {"en": 1}})", "LocalizedAppName.en: expected string"},
        {R"({"MobileStoreConfigs": {"STORE_NOWHERE": {}}})",
         "MobileStoreConfigs.STORE_NOWHERE: 'STORE_NOWHERE' is not"},
        {R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": []}})", "MobileStoreConfigs.STORE_GOOGLEPLAY: expected object"},
        {R"({"MobileStoreConfigs": {"1": {"Admob_testDevices": ["a", 2]}}})",
         "MobileStoreConfigs.1.Admob_testDevices[1]: expected string, found number 2"},
        {R"({"MobileStoreConfigs": {"1": {"Admob_useNpa": 1}}})",
         "MobileStoreConfigs.1.Admob_useNpa: expected true or false"},
        {R"({"MobileStoreConfigs": {"1": {"Account": 300}}})", "MobileStoreConfigs.1.Account: expected a smaller"},
        {R"({"MobileStoreConfigs": {"1": {"Account": -1}}})", "MobileStoreConfigs.1.Account: expected a non-negative"},
        {R"({"MobileStoreConfigs": {"1": {"Admob_appOpenOrientation": "Portrait"}}})",
         "Admob_appOpenOrientation: expected a member of the enumeration"},  // no names declared: numbers only
        {R"({"CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": "com.maker.other"}}})",
         "CrossPromoConfig.AvailableCrossPromos.DEFAULT: expected array, found string"},
        {R"({"Numbered": {"seven": "7"}})", "Numbered.seven: 'seven' is not an integer key"},
        {"[1, 2]", "document: expected object, found array"},
        {"null", "document: expected object, found null"},
        {"\"text\"", "document: expected object, found string"},
    };
    for (const auto& c : cases) {
        // Starts from values that are neither the defaults nor those in the text, so both a reset
        // to defaults and a partial write would show.
        AppRecord app;
        app.AppId = "kept";
        app.VotesCount = 9;
        std::string error;
        EXPECT_FALSE(JsonReader::Read(c.text, app, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << "\n  gave: " << error;
        EXPECT_EQ(app.AppId, "kept") << c.text;
        EXPECT_EQ(app.VotesCount, 9) << c.text;
        // Several cases fail deep inside a map entry; even the entry that was being filled must
        // not remain.
        EXPECT_TRUE(app.MobileStoreConfigs.empty()) << c.text;
    }
}

// A whole number written with a point fits a 64-bit field only below 2^63 (signed) or 2^64 (unsigned): those powers
// of two are where the types' largest values round to as doubles.
struct Wide {
    // Different starting values, so a refused read can be checked on both fields, including the
    // one the text doesn't mention.
    std::int64_t Signed = 1;
    std::uint64_t Unsigned = 2;
};
HH_JSON_RECORD(Wide, Signed, Unsigned)

TEST(JsonReaderTest, WholeNumbersWithAPointBeyondA64BitFieldAreRefused) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Each limit is tried with neighbouring doubles. Just below 2^63 they are 1024 apart and just
    // above it 2048, so the refused negative row is -2^63 - 2048, the first double beyond the
    // smallest value. Just below 2^64 the step is 2048, which makes the accepted unsigned row 2^64
    // - 2048.
    const Case cases[] = {
        {R"({"Signed": 9.2233720368547748e18})", true},   // 2^63 - 1024, the last double below 2^63
        {R"({"Signed": 9.223372036854775808e18})", false},
        {R"({"Signed": -9.223372036854775808e18})", true},  // -2^63 is the type's smallest value
        {R"({"Signed": -9.2233720368547779e18})", false},
        {R"({"Unsigned": 1.8446744073709550e19})", true},
        {R"({"Unsigned": 18446744073709551616})", false},  // 2^64: too long for an integer, so read as a double
        {R"({"Unsigned": 1e300})", false},
    };
    for (const auto& c : cases) {
        std::string error;
        Wide read;
        EXPECT_EQ(JsonReader::Read(c.text, read, &error), c.accepted) << c.text << ": " << error;
        // Accepted rows have no further checks. A refused one must say that an integer was
        // expected and leave both fields alone.
        if (!c.accepted) {
            EXPECT_NE(error.find("expected integer"), std::string::npos) << c.text << ": " << error;
            EXPECT_EQ(read.Signed, 1) << c.text;
            EXPECT_EQ(read.Unsigned, 2u) << c.text;
        }
    }
}

TEST(JsonReaderTest, TextThatIsNotJsonFailsWithoutHarm) {
    // Covers empty, cut-off and trailing text, a web page in place of JSON, and bytes that can't
    // occur in UTF-8. The last two nest 200,000 arrays, where one level of recursion per bracket
    // could exhaust the stack. The final one is balanced, but an array is still no AppRecord, so
    // it has to end in an ordinary error too.
    const std::string cases[] = {
        "",
        "{",
        R"({"AppId": })",
        R"({"AppId": "x"} trailing)",
        "<html><body>502 Bad Gateway</body></html>",
        std::string("{\"AppId\": \"\xff\xfe\"}"),  // not UTF-8
        std::string(200'000, '['),
        std::string(200'000, '[') + std::string(200'000, ']'),
    };
    for (const auto& text : cases) {
        AppRecord app;
        std::string error;
        // Only the first 40 characters are printed, since the nested cases would flood the output.
        EXPECT_FALSE(JsonReader::Read(text, app, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(app.AppId, "unset");
    }
}

TEST(JsonReaderTest, ValuesOtherThanRecordsCanBeReadToo) {
    std::vector<int> numbers;
    EXPECT_TRUE(JsonReader::Read("[1, 2, 3]", numbers));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    std::map<std::string, float> weights;
    EXPECT_TRUE(JsonReader::Read(R"({"a": 0.5, "b": 2})", weights));
    EXPECT_EQ(weights.at("b"), 2.0f);
    std::vector<Store> stores;
    // Names and numbers may be mixed within one array.
    EXPECT_TRUE(JsonReader::Read(R"(["STORE_YANDEX", 1])", stores));
    EXPECT_EQ(stores, (std::vector<Store>{Store::STORE_YANDEX, Store::STORE_GOOGLEPLAY}));
    std::string error;
    // The first element is valid and the second isn't. The vector still holds its earlier three
    // numbers afterwards, so elements read before the failure don't reach the target. With no
    // member around the array, the path starts at the bracket.
    EXPECT_FALSE(JsonReader::Read("[1, \"2\"]", numbers, &error));
    EXPECT_EQ(error, "[1]: expected integer, found string \"2\"");
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine

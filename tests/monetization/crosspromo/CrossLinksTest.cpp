// The "More games" list of the shipped window against a server on a loopback port: the document's shapes, the
// icons fetched one by one from the icon folder only, the elements' order, names, languages, store pages and
// info panels, and the slide.
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/BackgroundWork.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebService.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "monetization/crosspromo/links/CrossElementController.h"
#include "monetization/crosspromo/links/CrossHeadController.h"
#include "monetization/crosspromo/links/CrossLinksWindow.h"
#include "../../engine/platform/LoopbackHttpServer.h"
#include "../../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

using KestoCrossLinks::AvailableLangs;
using KestoCrossLinks::CrossElementController;
using KestoCrossLinks::CrossHeadController;
using KestoCrossLinks::CrossLinksWindow;

namespace {

// A comment to the parser, which reads a document without it just the same. A record has ten
// fields parted by nine bars: seven names, the icon, the package and the iOS id.
constexpr const char* HEADER = "# en|ru|de|es|pt|fr|cn|icon|package|ios id\n";
// The record of the app that is running. It is a complete record, yet it gets no element and its
// icon is not requested.
constexpr const char* OWN = "Hollow House|Пустой дом||||||own.png|com.hollowhouse.game|\n";
// All ten fields are filled, so this record can show a name in each language the list knows.
constexpr const char* LIGHTHOUSE =
    "Lighthouse Keeper|Смотритель маяка|Der Leuchtturmwärter|El Farero|O Faroleiro|Le Gardien du Phare|守塔人|"
    "lighthouse.png|com.hollowhouse.lighthouse|6471120301\n";
// Names left empty or a single blank show the English one.
constexpr const char* FROSTBOUND = "Frostbound: Station 47| |||| ||frostbound.png|com.hollowhouse.frostbound|6471120377\n";
// Has no Chinese name and no iOS id but is still complete: such fields may be empty as long as
// their bars are there.
constexpr const char* CARNIVAL =
    "Carnival of Whispers|Карнавал шёпотов|Karneval des Flüsterns|El Carnaval de los Susurros|"
    "O Carnaval dos Sussurros|Le Carnaval des Murmures||carnival.png|com.hollowhouse.carnival|\n";

// Takes a copy, so the shared constants stay as they are, and removes each occurrence of the
// character. With a line break it turns a record into an unfinished line, to which a case can add
// its own ending.
std::string Without(std::string text, char c) {
    std::erase(text, c);
    return text;
}

// The constructor puts the fixture's device, preferences and web service in place. A test may then
// change what the server answers, and Run loads the window and plays until the list has settled.
// Answer is called from the server's side while the test plays frames, which is why the requests
// are guarded by a mutex and the transfer counts are atomic.
class CrossLinksTest : public ::testing::Test {
protected:
    CrossLinksTest()
        : server([this](const std::string& path) { return Answer(path); }) {
        engine::Platform::Use(&device);
        engine::Prefs::Use(&store);
        device.SetLanguageOverride("en-US");
        // The launcher only notes the address and reports success, so no browser or store is
        // opened by a test.
        device.Urls().SetLauncher([this](const std::string& a) { return opened.push_back(a), true; });
        // Against the canvas's reference of 1280x720 this makes one canvas unit 1.5 pixels, which
        // the drag test relies on.
        engine::Screen::Set(1920, 1080);
        engine.AddService(&web);
        engine.Background().SetLockstep(true);  // each frame waits for the transfers under way
        // The same bytes are served for each icon whatever its name. A test that needs another
        // picture replaces them before Run.
        icon = engine::testing::ReadFile(engine::Assets::PathOf("crosslinks/lighthouse.png"));
    }
    // The engine shuts down first, while the device and the preferences it uses are still in
    // place. The address override and the two Use pointers are static: left set, they would point
    // the next test at this one's destroyed members.
    ~CrossLinksTest() override {
        engine.Shutdown();
        CrossHeadController::OverrideListUrl(std::nullopt);
        engine::Prefs::Use(nullptr);
        engine::Platform::Use(nullptr);
    }

    // Notes the path before choosing the answer, so a request for an unknown address shows up in
    // Requests as well.
    engine::testing::HttpAnswer Answer(const std::string& path) {
        {
            std::lock_guard lock(mutex);
            requests.push_back(path);
        }
        // The list lies in the same folder as the icons, so it has to be matched before the
        // folder's prefix, or it would be answered with a picture.
        if (path == "/games/list.txt") return {.status = listStatus, .body = document};
        if (path.rfind("/games/", 0) == 0) {
            // Counts the icon transfers answered at the same time.
            const int now = ++inFlight;
            int seen = maxInFlight.load();
            // Raises the maximum without a lock. When the exchange fails, seen is reloaded with
            // the stored value and compared again: with now 2 and seen 1, a 3 stored meanwhile by
            // another transfer becomes seen, and the loop ends without lowering it.
            while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {}
            // Holds each transfer open for a moment so that parallel ones would overlap here.
            // Without the pause they could slip past one another and leave the maximum at 1.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --inFlight;
            return {.status = 200, .body = icon};
        }
        return {.status = 404, .body = "no"};
    }

    // Loads the shipped window into a canvas, starts it against the server and plays until the list is complete.
    void Run(std::string doc, bool inverse = false) {
        // Set before anything can ask for the list, since the server reads it when the request
        // arrives.
        document = std::move(doc);
        CrossHeadController::OverrideListUrl(server.Url("/games/list.txt"));
        engine::SceneLoader::LoadText(engine.GetWorld(),
                                      "objects:\n  - name: Canvas\n    components:\n      - Canvas: {}\n"
                                      "      - CanvasScaler: {referenceResolution: [1280, 720], screenMatchMode: Expand}\n"
                                      "    children:\n      - include: crosspromo/CrossLinks.yaml\n",
                                      "test", engine::Assets::Root());
        head = engine.GetWorld().FindComponent<CrossHeadController>(true);
        window = engine.GetWorld().FindComponent<CrossLinksWindow>(true);
        // A failure here leaves only Run, and the calling test continues with its own checks.
        ASSERT_NE(head, nullptr);
        ASSERT_NE(window, nullptr);
        head->verticalInverse = inverse;
        if (shippedList) head->shippedList = *shippedList;
        window->Open();  // the player opens it at once and watches the games arrive
        // At most 600 frames, ten seconds of game time. A list that never settles ends the loop,
        // and the test's check of the state fails instead of hanging.
        for (int i = 0; i < 600 && (head->GetState() == CrossHeadController::State::Waiting ||
                                    head->GetState() == CrossHeadController::State::Downloading);
             ++i)
            engine.Frame(1.0 / 60);
        // These frames already move the list, so a test that looks at the slide finds it partly on
        // its way back.
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }

    // The elements of the list, top first.
    std::vector<CrossElementController*> Elements() const {
        // Child order is display order. Children without the controller are passed over, so the
        // indices count elements and not scene children.
        std::vector<CrossElementController*> out;
        const engine::SceneObject* content = head->contentList;
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* e = content->Child(i)->GetComponent<CrossElementController>()) out.push_back(e);
        return out;
    }
    // Gives the English name whatever language is on, so tests of the order do not depend on the
    // system's language.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto* e : Elements()) out.push_back(e->en_name);
        return out;
    }
    // Reads the text on the panel, which follows the language, unlike en_name.
    static std::string Title(const CrossElementController& e) {
        return e.Object().FindChild("InfoPanel/Title")->GetComponent<engine::Text>()->text;
    }
    static std::string PlayWord(const CrossElementController& e) {
        return e.Object().FindChild("InfoPanel/PlayButton/Label")->GetComponent<engine::Text>()->text;
    }
    // Needed by a test that calls Run more than once, since the paths otherwise pile up across its
    // cases.
    void ClearRequests() {
        std::lock_guard lock(mutex);
        requests.clear();
    }
    // Returns a copy made under the lock, so the caller can compare it while the server may still
    // be adding paths.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    int DroppedLines() const {
        int n = 0;
        for (const auto& l : log.Lines())
            if (l.find("CrossLinks - dropped") != std::string::npos) ++n;
        return n;
    }

    // Comes before the device and the preferences, which keep their files in this folder, and is
    // therefore destroyed after them.
    engine::testing::TempDir data;
    engine::Device device{engine::DataFolder(data.Path())};
    engine::PreferencesStore store{data / "prefs.sqlite"};
    std::vector<std::string> opened;
    engine::WebService web;
    engine::Engine engine;
    engine::LogCapture log;

    std::mutex mutex;
    std::vector<std::string> requests;
    std::string document, icon;
    int listStatus = 200;
    std::optional<std::string> shippedList;  // the head's fallback copy, when a test names another
    std::atomic<int> inFlight{0}, maxInFlight{0};
    // Declared after everything Answer touches. Members are destroyed in reverse order, so the
    // server goes before the mutex, the texts and the counters its handler uses.
    engine::testing::LoopbackHttpServer server;

    CrossHeadController* head = nullptr;
    CrossLinksWindow* window = nullptr;
};

struct DocumentCase {
    // Also becomes the name of the generated test, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string document;
    std::vector<std::string> shown;  // English names, top first
    int droppedLines;                // "dropped" lines in the log: 0 or 1
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the row's namespace.
// Failures then show the case's name instead of the bytes of the struct.
void PrintTo(const DocumentCase& row, std::ostream* os) { *os << row.name; }

class CrossLinksDocumentTest : public CrossLinksTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(CrossLinksDocumentTest, CompleteRecordsBecomeElementsAndTheRestIsDroppedWithOneLine) {
    const DocumentCase& c = GetParam();
    Run(c.document);
    EXPECT_EQ(head->GetState(), CrossHeadController::State::Done);
    EXPECT_EQ(Names(), c.shown);
    EXPECT_EQ(DroppedLines(), c.droppedLines);
    // The column lists stay aligned: one entry per kept record, none carrying a carriage return.
    ASSERT_EQ(head->appName_en.size(), head->appid.size());
    ASSERT_EQ(head->iconName.size(), head->appid.size());
    for (const auto& id : head->appid) EXPECT_EQ(id.find('\r'), std::string::npos);
}

// Record 3 reads "Game 3|||||||g3.png|com.example.g3|3": seven bars after the name leave the six
// other languages empty.
std::string ManyRecords(int n) {
    std::string doc = HEADER;
    for (int i = 0; i < n; ++i) doc += fmt::format("Game {}|||||||g{}.png|com.example.g{}|{}\n", i, i, i, i);
    return doc;
}

// Counts down because the last record is shown on top: for 3 it gives Game 2, Game 1, Game 0.
std::vector<std::string> LastGames(int n) {
    std::vector<std::string> out;
    for (int i = n - 1; i >= 0; --i) out.push_back("Game " + std::to_string(i));
    return out;
}

// A record needs exactly ten fields: the short one here has 4 and the long one 11, and both go
// with a single log line. An empty body or a lone comment is a valid list without games, so it
// ends in Done with nothing dropped. Leaving out the app's own record is not counted as a drop
// either.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CrossLinksDocumentTest,
    ::testing::Values(
        // This app's own record gets no element; the others show last record first.
        DocumentCase{"HeaderAndThreeRecordsWithOwnApp", std::string(HEADER) + OWN + LIGHTHOUSE + FROSTBOUND,
                     {"Frostbound: Station 47", "Lighthouse Keeper"}, 0},
        DocumentCase{"NoCommentLine", std::string(LIGHTHOUSE) + CARNIVAL, {"Carnival of Whispers", "Lighthouse Keeper"}, 0},
        DocumentCase{"SeveralCommentsBlankLinesAndACommentAfterData",
                     std::string(HEADER) + "# second comment\n\n" + Without(LIGHTHOUSE, '\n') + " # trailing note\n" +
                         "   \n#last\n" + CARNIVAL,
                     {"Carnival of Whispers", "Lighthouse Keeper"}, 0},
        DocumentCase{"NoFinalLineBreak", std::string(HEADER) + LIGHTHOUSE + Without(CARNIVAL, '\n'),
                     {"Carnival of Whispers", "Lighthouse Keeper"}, 0},
        DocumentCase{"WindowsLineBreaks", "# header\r\n" + Without(LIGHTHOUSE, '\n') + "\r\n" + Without(CARNIVAL, '\n') + "\r\n",
                     {"Carnival of Whispers", "Lighthouse Keeper"}, 0},
        // A short record would otherwise take the next record's fields as its own.
        DocumentCase{"ShortAndLongRecordsBetweenGoodOnes",
                     std::string(HEADER) + LIGHTHOUSE + "Broken|Сломано|x.png|com.example.broken\n" + CARNIVAL +
                         "A|B|C|D|E|F|G|h.png|com.example.long|1|extra\n",
                     {"Carnival of Whispers", "Lighthouse Keeper"}, 1},
        DocumentCase{"EmptyBody", "", {}, 0},
        DocumentCase{"OnlyAComment", HEADER, {}, 0},
        DocumentCase{"FieldsWithoutAnyLineBreak", "a|b|c", {}, 1},
        // More records than a list holds: the first ones are kept, the rest dropped with one line.
        DocumentCase{"MoreRecordsThanAListHolds", ManyRecords(CrossHeadController::MAX_RECORDS + 5),
                     LastGames(CrossHeadController::MAX_RECORDS), 1}),
    [](const ::testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });

TEST_F(CrossLinksTest, IconsComeOneAfterAnotherFromTheIconFolderInRecordOrder) {
    Run(std::string(HEADER) + OWN + LIGHTHOUSE + FROSTBOUND + CARNIVAL);
    // Icons are asked for in document order, although the elements end up the other way round. The
    // app's own icon is absent.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"/games/list.txt", "/games/lighthouse.png", "/games/frostbound.png",
                                                    "/games/carnival.png"}));
    EXPECT_EQ(maxInFlight.load(), 1);
    // Each element shows the downloaded picture instead of the template's placeholder.
    for (auto* e : Elements()) {
        auto* image = e->Object().FindChild("Icon")->GetComponent<engine::Image>();
        ASSERT_NE(image->overrideSprite, nullptr);
        EXPECT_EQ(image->overrideSprite->width, 256);
    }
}

TEST_F(CrossLinksTest, AnIconTooLargeToDecodeKeepsThePlaceholderWithALineSayingWhy) {
    // 3 KB on the wire, 5000 x 5000 pixels once unpacked.
    icon = engine::testing::ReadFile(std::filesystem::path(HH_TEST_DIR) / "engine/render/data/black-5000x5000.png");
    Run(std::string(HEADER) + LIGHTHOUSE);
    // Only the picture is refused: the record still gets its element and its name.
    ASSERT_EQ(Names(), std::vector<std::string>{"Lighthouse Keeper"});
    EXPECT_EQ(Elements()[0]->Object().FindChild("Icon")->GetComponent<engine::Image>()->overrideSprite, nullptr);
    EXPECT_TRUE(log.Contains("(5000x5000 pixels, more than 4096 a side): the element keeps its placeholder"))
        << ::testing::PrintToString(log.Lines());
}

TEST_F(CrossLinksTest, HostileIconNamesNeverLeaveTheIconFolder) {
    std::string doc = HEADER;
    // Covers steps upwards, plain and percent-escaped, a subfolder, a full address, a query, a
    // fragment, a backslash, a blank and an empty name. Each record is otherwise complete.
    for (const char* name : {"../secret.png", "..", ".", "%2e%2e%2fsecret.png", "sub/icon.png", "http:%2f%2fevil.example%2fx.png",
                             "https://evil.example/x.png", "icon.png?x=1", "icon.png#frag", "a\\b.png", "icon .png", ""})
        doc += fmt::format("Hostile|||||||{}|com.example.hostile|1\n", name);
    // A good record at the end shows that the ones left out do not stop the reading.
    doc += LIGHTHOUSE;
    Run(doc);
    EXPECT_EQ(Names(), std::vector<std::string>{"Lighthouse Keeper"});
    // The whole list of requests is compared, so a request made under any altered name would fail
    // here too.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"/games/list.txt", "/games/lighthouse.png"}));
    EXPECT_TRUE(log.Contains("CrossLinks - 'com.example.hostile' is left out: its icon name '../secret.png' is not a plain file name"));
}

// A list that cannot be downloaded (the server's error, or a body past the limit) gives its two lines and shows the
// copy shipped with the game, icons and all, read from the game's files (no further request): the window says
// nothing went wrong.
TEST_F(CrossLinksTest, AFailedListGivesTwoLinesAndShowsTheShippedCopy) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // The first body is a good document sent with an error status. It names one game and the
    // shipped copy shows three, so the names below reveal it if the body of a failed answer were
    // used.
    const std::vector<Case> cases = {
        {"the server's error", 404, std::string(HEADER) + LIGHTHOUSE},
        {"a body past the limit", 200, std::string(HEADER) + std::string(CrossHeadController::MAX_DOCUMENT_BYTES + 1, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so lines of the previous case would otherwise satisfy the
        // checks of this one.
        log.Clear();
        listStatus = c.status;
        Run(c.body);
        EXPECT_EQ(head->GetState(), CrossHeadController::State::Done);
        EXPECT_TRUE(head->ShowsShippedCopy());
        EXPECT_TRUE(log.Contains("Ooops, something went wrong..."));
        EXPECT_TRUE(log.Contains("CrossLinks - the list could not be downloaded: showing the copy shipped with the game (crosslinks/list)"));
        EXPECT_FALSE(log.Contains("CrossLinks - no icon for")) << "the shipped icons lie beside the shipped list";
        // The shipped list's three other games, the last record first; this app's own record left out.
        EXPECT_EQ(Names(), (std::vector<std::string>{"Carnival of Whispers", "Frostbound: Station 47", "Lighthouse Keeper"}));
        for (CrossElementController* element : Elements()) {
            // Hides the fixture's icon, which holds the served bytes; this one is the element's
            // image component.
            auto* icon = element->Object().FindChild("Icon")->GetComponent<engine::Image>();
            ASSERT_NE(icon->overrideSprite, nullptr);
            EXPECT_EQ(icon->overrideSprite->width, 256);
        }
        EXPECT_EQ(Requests(), std::vector<std::string>{"/games/list.txt"});
        window->Open();
        Frames(1);
        EXPECT_FALSE(window->failedNote->ActiveSelf());
        EXPECT_FALSE(window->loadingNote->ActiveSelf());
        // Takes the old window out of the world, so that the next Run finds the newly loaded one.
        // Until then head and window point to removed components.
        engine.GetWorld().Clear();
        ClearRequests();
    }
}

// Without a shipped copy to fall back on, a failed list says so: no elements, the failure note.
TEST_F(CrossLinksTest, AFailedListWithoutAShippedCopySaysSo) {
    for (const std::string copy : {"", "crosslinks/none"}) {
        SCOPED_TRACE(copy.empty() ? "no copy named" : copy);
        listStatus = 404;
        // An empty text is still a value here: it replaces the scene's setting with no copy at
        // all. An unset optional would leave the scene's own copy in use.
        shippedList = copy;
        Run(std::string(HEADER) + LIGHTHOUSE);
        EXPECT_EQ(head->GetState(), CrossHeadController::State::Failed);
        EXPECT_FALSE(head->ShowsShippedCopy());
        EXPECT_TRUE(Elements().empty());
        window->Open();
        Frames(1);
        EXPECT_TRUE(window->failedNote->ActiveSelf());
        EXPECT_FALSE(window->loadingNote->ActiveSelf());
        engine.GetWorld().Clear();
    }
}

// A list that downloads is shown, not the copy.
TEST_F(CrossLinksTest, ADownloadedListIsShownInsteadOfTheShippedCopy) {
    Run(std::string(HEADER) + LIGHTHOUSE);
    EXPECT_FALSE(head->ShowsShippedCopy());
    // The shipped copy would show three games, so the single name also tells which source was
    // used.
    EXPECT_EQ(Names(), std::vector<std::string>{"Lighthouse Keeper"});
    EXPECT_FALSE(log.Contains("showing the copy shipped with the game"));
}

struct LanguageCase {
    const char* locale;
    const char* lighthouseTitle;
    const char* frostboundTitle;  // its names are empty or blank but the English one
    const char* play;
};
void PrintTo(const LanguageCase& row, std::ostream* os) { *os << row.locale; }

class CrossLinksLanguageTest : public CrossLinksTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(CrossLinksLanguageTest, NamesAndPlayWordFollowTheSystemLanguage) {
    const LanguageCase& c = GetParam();
    // Set before Run, because the fixture's en-US would otherwise be in force when the list
    // starts.
    device.SetLanguageOverride(c.locale);
    Run(std::string(HEADER) + LIGHTHOUSE + FROSTBOUND);
    const auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    // The last record is on top, so Frostbound is element 0 and Lighthouse element 1.
    EXPECT_EQ(Title(*elements[1]), c.lighthouseTitle);
    EXPECT_EQ(Title(*elements[0]), c.frostboundTitle);
    EXPECT_EQ(PlayWord(*elements[1]), c.play);
}

// A region after the language does not matter for fr-FR and ru-RU. Italian has no column, so both
// the name and the play word fall back to English. The Chinese column answers to zh, while zh-Hans
// gets English. Frostbound has a blank for Russian and French and nothing for the others, so the
// rows cover both kinds of missing name.
INSTANTIATE_TEST_SUITE_P(
    Systems, CrossLinksLanguageTest,
    ::testing::Values(LanguageCase{"fr-FR", "Le Gardien du Phare", "Frostbound: Station 47", "JOUER"},
                      LanguageCase{"it-IT", "Lighthouse Keeper", "Frostbound: Station 47", "PLAY"},
                      LanguageCase{"ru-RU", "Смотритель маяка", "Frostbound: Station 47", "ИГРАТЬ"},
                      LanguageCase{"de", "Der Leuchtturmwärter", "Frostbound: Station 47", "SPIELEN"},
                      LanguageCase{"zh", "守塔人", "Frostbound: Station 47", "玩"},
                      LanguageCase{"zh-Hans", "Lighthouse Keeper", "Frostbound: Station 47", "PLAY"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
        std::string name = info.param.locale;
        // GoogleTest does not accept a hyphen in a test name: zh-Hans becomes zhHans, still
        // distinct from zh.
        std::erase(name, '-');
        return name;
    });

TEST_F(CrossLinksTest, AMenuPickWhileTheListLivesDecidesBetweenRussianAndEnglish) {
    // A pick left over from before the list exists. It has to be in the preferences before Run for
    // the reset at the start to show.
    engine::Prefs::SetInt("LanguageHasBeenChanged", 1);
    device.SetLanguageOverride("fr-FR");
    Run(std::string(HEADER) + LIGHTHOUSE);
    // The list's start forgets a pick made before it.
    EXPECT_EQ(engine::Prefs::GetInt("LanguageHasBeenChanged"), 0);
    EXPECT_EQ(CrossHeadController::choosedLanguage, AvailableLangs::fr);

    // This game's menu stores the pick as "Language" (1 Russian, 0 English).
    engine::Prefs::SetInt("Language", 1);
    // Marks that a pick was made. Without the mark the list keeps following the system's language,
    // French here.
    engine::Prefs::SetInt("LanguageHasBeenChanged", 1);
    Frames(1);
    EXPECT_EQ(CrossHeadController::choosedLanguage, AvailableLangs::ru);
    EXPECT_EQ(Title(*Elements()[0]), "Смотритель маяка");
    // The mark is not written again: the second pick is followed on the strength of the first one.
    engine::Prefs::SetInt("Language", 0);
    Frames(1);
    EXPECT_EQ(CrossHeadController::choosedLanguage, AvailableLangs::en);
    // The module's other games store it as "language" = "rus".
    engine::Prefs::SetString("language", "rus");
    // "Language" still says 0, English, at this point, so a Russian pick under the other key is
    // enough by itself.
    Frames(1);
    EXPECT_EQ(CrossHeadController::choosedLanguage, AvailableLangs::ru);
}

TEST_F(CrossLinksTest, OpeningASecondInfoPanelClosesTheFirstAndPlayOpensTheStorePage) {
    Run(std::string(HEADER) + LIGHTHOUSE + CARNIVAL);
    window->Open();
    Frames(2);
    auto elements = Elements();
    ASSERT_EQ(elements.size(), 2u);
    CrossElementController& carnival = *elements[0];
    CrossElementController& lighthouse = *elements[1];
    // The panel's tween stands at 1 when open and at 0 when closed, so its factor shows whether
    // the movement has finished and not just which state was asked for.
    auto tweenOf = [](CrossElementController& e) { return e.Object().FindChild("InfoPanel")->GetComponent<engine::Tweener>(); };

    carnival.IconPress();
    // Half a second of game time, enough for the panel's tween to reach its end.
    Frames(30);
    EXPECT_TRUE(carnival.isActive);
    EXPECT_EQ(head->activeElement, &carnival.Object());
    EXPECT_FLOAT_EQ(tweenOf(carnival)->Factor(), 1);

    lighthouse.IconPress();
    Frames(30);
    EXPECT_FALSE(carnival.isActive);
    EXPECT_FLOAT_EQ(tweenOf(carnival)->Factor(), 0);
    EXPECT_TRUE(lighthouse.isActive);
    EXPECT_EQ(head->activeElement, &lighthouse.Object());

    // The play button of the open panel takes the tap (the closed one's panel lets taps through).
    const auto play = engine::UiLayout::Find(*lighthouse.Object().FindChild("InfoPanel/PlayButton"));
    ASSERT_TRUE(play.has_value());
    EXPECT_TRUE(engine::UiLayout::Activate(*lighthouse.Object().FindChild("InfoPanel/PlayButton")));
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.hollowhouse.lighthouse"});

    // A second press on the icon of the open panel closes it. The state changes within the call,
    // so no frame is needed before the checks.
    lighthouse.IconPress();
    EXPECT_EQ(head->activeElement, nullptr);
    EXPECT_FALSE(lighthouse.isActive);
}

TEST_F(CrossLinksTest, StorePagesPerPlatformComeFromTheSettingsWithTheIdsEscaped) {
    // The second record's ids hold characters with a meaning in an address, while its icon name is
    // plain, so the record is kept.
    Run(std::string(HEADER) + LIGHTHOUSE + "Odd|||||||odd.png|com.odd&x=1|12 3\n");
    using P = CrossHeadController::StorePlatform;
    // The index is the record's place in the document, not on the screen: Lighthouse is 0 although
    // it is shown below the other one.
    EXPECT_EQ(head->StorePageAddress(0, P::Ios), "https://apps.apple.com/app/id6471120301");
    EXPECT_EQ(head->StorePageAddress(0, P::Android), "market://details?id=com.hollowhouse.lighthouse");
    EXPECT_EQ(head->StorePageAddress(0, P::Other), "https://play.google.com/store/apps/details?id=com.hollowhouse.lighthouse");
    // Unescaped, the & would end the id and make x=1 a parameter of its own.
    EXPECT_EQ(head->StorePageAddress(1, P::Other), "https://play.google.com/store/apps/details?id=com.odd%26x%3D1");
    EXPECT_EQ(head->StorePageAddress(1, P::Ios), "https://apps.apple.com/app/id12%203");
}

TEST_F(CrossLinksTest, EachNewElementLiftsTheListWhichSlidesBackAtItsSpeedWithTheRopeBelowTheLastElement) {
    Run(std::string(HEADER) + LIGHTHOUSE);
    engine::RectTransform* list = head->scrollRect;
    const float rest = head->startMaxOffsetY;
    // The one element lifted it by its height and the layout's spacing; it has been coming down since.
    const float lifted = list->OffsetMax().y - rest;
    EXPECT_GT(lifted, 0);
    // An element is 176 units high and the spacing 22. The bound is strict because the frames
    // played since the lift have already brought the list down a little.
    EXPECT_LT(lifted, 176 + 22);
    const float before = list->OffsetMax().y;
    Frames(1);
    EXPECT_NEAR(before - list->OffsetMax().y, head->animationSpeed / 60, 1e-3);
    // One second is enough for the 198 units at most that are left, and the list then stops
    // exactly at rest instead of passing it.
    Frames(60);
    EXPECT_FLOAT_EQ(list->OffsetMax().y, rest);
    // The lower offset is back as well, so the slide has moved the list without changing its
    // height.
    EXPECT_FLOAT_EQ(list->OffsetMin().y, head->startMinOffsetY);
    const auto* rope = head->rope->GetComponent<engine::RectTransform>();
    const auto* content = head->contentList->GetComponent<engine::RectTransform>();
    // With one element the content ends at -176, its height without spacing, so the rope's lower
    // end is at -136.
    EXPECT_FLOAT_EQ(rope->OffsetMin().y, content->OffsetMin().y + 40);
    EXPECT_FLOAT_EQ(rope->OffsetMax().y, 500);
    EXPECT_FLOAT_EQ(content->OffsetMin().y, -176);
}

TEST_F(CrossLinksTest, AListLongerThanTheScreenScrollsByDraggingAsFarAsItsLastGame) {
    std::string doc = HEADER;
    // Six elements of 176 units with five gaps of 22 between them make the 1166 units used below.
    for (int i = 0; i < 6; ++i) doc += fmt::format("Game {}|||||||g{}.png|com.example.g{}|{}\n", i, i, i, i);
    Run(doc);
    // Four seconds let the slide of the new elements finish, so the offsets compared below come
    // from scrolling alone.
    Frames(240);
    const float rest = head->startMaxOffsetY;
    // 1920x1080 shows 1280x720 canvas units: six games (1166 units) below the list's top (64) and the margin (30)
    // leave 540 units to scroll.
    window->ScrollBy(10000);
    EXPECT_FLOAT_EQ(window->Scrolled(), 540);
    // Scrolling moves the resting offset along with the list, so the slide towards rest does not
    // pull it back.
    EXPECT_FLOAT_EQ(head->startMaxOffsetY, rest + 540);
    EXPECT_FLOAT_EQ(head->scrollRect->OffsetMax().y, rest + 540);
    window->ScrollBy(-10000);
    // Scrolling back is limited too: of the 10000 units asked for only the 540 are taken, and the
    // list stops at its top.
    EXPECT_FLOAT_EQ(window->Scrolled(), 0);

    // A finger dragged up by 150 pixels (100 canvas units) takes the list along.
    engine::Input& input = engine.GetInput();
    input.PointerPress({960, 900});
    // The press gets a frame of its own, so the drag is measured from 900 and not from where the
    // pointer goes next.
    Frames(1);
    input.PointerMove({960, 750});
    Frames(1);
    // The dim's tap at the end of that drag does not close the window; a tap after it does.
    window->CloseUnlessDragged();
    EXPECT_TRUE(window->window->ActiveSelf());
    input.PointerRelease({960, 750});
    Frames(1);
    EXPECT_NEAR(window->Scrolled(), 100, 1e-3);
    EXPECT_NEAR(head->scrollRect->OffsetMax().y, rest + 100, 1e-3);
    window->CloseUnlessDragged();
    EXPECT_FALSE(window->window->ActiveSelf());
}

TEST_F(CrossLinksTest, TheMirroredLayoutAddsNewElementsLastAndMovesTheListTheOtherWay) {
    Run(std::string(HEADER) + OWN + LIGHTHOUSE + CARNIVAL, true);
    // Document order, the reverse of the usual layout, with the app's own record left out again.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Lighthouse Keeper", "Carnival of Whispers"}));
    // Lowered by two elements, it has been rising back since.
    EXPECT_LT(head->scrollRect->OffsetMin().y, head->startMinOffsetY);
    Frames(120);
    EXPECT_FLOAT_EQ(head->scrollRect->OffsetMin().y, head->startMinOffsetY);
    const auto* rope = head->rope->GetComponent<engine::RectTransform>();
    const auto* content = head->contentList->GetComponent<engine::RectTransform>();
    // The mirror image of the usual rope: the fixed end is at -500 instead of 500, and the other
    // end lies 40 units below the content's upper edge.
    EXPECT_FLOAT_EQ(rope->OffsetMin().y, -500);
    EXPECT_FLOAT_EQ(rope->OffsetMax().y, content->OffsetMax().y - 40);
}

}  // namespace

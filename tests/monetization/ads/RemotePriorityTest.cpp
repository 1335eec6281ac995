// The remote priority download against the testers' server on a loopback port: every outcome's log lines, the
// time-out, the finish, the split into used and removed networks, and the saved copy.
#include "appframe/config/BuildSettings.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebService.h"
#include "monetization/ads/RemotePriorityAndDisabling.h"
#include "monetization/ads/RemotePriorityUriProvider.h"
#include "tools/PriorityServerProcess.h"
#include "../../engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using KestoSubmodules::KestoCommon::App::BuildSettings;
using KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner;
using KestoSubmodules::KestoCommon::General::Scripts::InfoFile;
using KestoSubmodules::KestoCommon::General::Scripts::RemotePriorityAndDisabling;
using StoreId = RemotePriorityUriProvider::StoreId;

namespace {

// Lines() keeps the log lines that start with this text and cuts it off, so expected lines are
// written without it.
constexpr const char* PREFIX = "RemotePriority - ";

// An ad network that has only its two names. The priority id is what a document's ads_priority
// entries are matched against; the implementation id is what the USED and REMOVED lines and
// Names() show.
class Network : public IAdsImplementation {
public:
    // The parameters hide the members of the same name: inside the parentheses each name means the
    // parameter, outside it the member.
    Network(std::string implId, std::string priorityId) : implId(std::move(implId)), priorityId(std::move(priorityId)) {}
    std::string ImplId() const override { return implId; }
    std::string Description() const override { return {}; }
    std::string PriorityId() const override { return priorityId; }
    void Init(const std::vector<AdsType>&) override {}
    void ShowReward(std::function<void(bool)>) override {}
    void ShowRewardedInterstitial(std::function<void(bool)>) override {}
    void ShowInterstitial(std::function<void()>) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Vector2 GetBannerSize() override { return {}; }
    void AppOpen_IsPaused(bool) override {}
    engine::Event<>& AppOpen_OnBeforeShow() override { return event; }
    engine::Event<>& AppOpen_OnAfterClose() override { return event; }
    bool IsReadyForShow(AdsType) override { return false; }
    bool IsExecutionNow(AdsType) override { return false; }

private:
    std::string implId, priorityId;
    engine::Event<> event;
};

// Keeps the list's order, so comparing the result checks the priority order as well as the
// members.
std::vector<std::string> Names(const std::vector<IAdsImplementation*>& list) {
    std::vector<std::string> out;
    for (auto* i : list) out.push_back(i->ImplId());
    return out;
}

class RemotePriorityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Platform::Use(&device);
        // The web service must be added before the first frame is played, since the download runs
        // on it.
        engine.AddService(&web);
        runner = engine.GetWorld().CreateObject("GlobalSequenceRunner")->AddComponent<GlobalSequenceRunner>();
        // Forces the device online, so the result does not depend on the connection of the machine
        // that runs the tests.
        device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        // The shutdown is called by hand because members are destroyed in reverse order: web is
        // declared after engine and would be gone before the engine's own destructor runs.
        engine.Shutdown();  // while the web service it tells is still alive
        // The server override is shared by the whole process; left in place, it would send later
        // tests to a server that has stopped.
        BuildSettings::OverrideConfigServer(std::nullopt);
        engine::Platform::Use(nullptr);
    }

    // Starts the download against `server` and plays real-time-paced frames until it finishes (or `seconds` pass).
    void Run(const std::string& server, double seconds = 6) {
        // A failed ASSERT returns only from this helper. The test body goes on, and its own checks
        // then fail too.
        ASSERT_FALSE(server.empty()) << "the priority server did not start";
        // Set before Process, so that the download goes to the test's server.
        BuildSettings::OverrideConfigServer(server);
        // The callbacks count instead of setting a flag, so a second time-out or finish would
        // show. The frame number is kept to check the exact moment of the time-out.
        priority.Process(all, used, removed, *runner, [this] { ++timeOuts; timeOutFrame = engine.GetClock().frameCount; },
                         [this] { ++finishes; });
        Play(seconds);
    }
    // Two clocks run here. The limit is real time, while each frame advances the game by 1/60 s;
    // the 16 ms sleep keeps them close and gives the server process real time to answer. Returning
    // does not mean that the download finished, so tests check finishes.
    void Play(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // After the finish the download's sequence may still be saving the answer.
        while ((finishes == 0 || engine.Sequences().Count() > 0) && std::chrono::steady_clock::now() < end) {
            engine.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    // The module's lines, without the prefix.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.rfind(PREFIX, 0) == 0) out.push_back(l.substr(std::string(PREFIX).size()));
        return out;
    }
    // Matches any part of a line, so a test can name just the stable beginning of a message that
    // goes on with varying text.
    bool HasLine(const std::string& text) const {
        for (const auto& l : Lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // The saved copy lies in the device's data folder, which is new for each test, so no test sees
    // another's copy.
    std::string Saved() const { return engine::testing::ReadFile(data / "RemotePriority.json"); }
    void SaveEarlierCopy(const std::string& text) { engine::testing::WriteFile(data / "RemotePriority.json", text); }

    engine::testing::TempDir data;
    engine::Device device{engine::DataFolder(data.Path())};
    engine::Engine engine;
    engine::WebService web;
    GlobalSequenceRunner* runner = nullptr;
    engine::LogCapture log;
    RemotePriorityAndDisabling priority;

    // The two ids of each network differ on purpose, so a mix-up between them shows in the
    // results.
    Network admob{"Admob", "admob"}, yandex{"Yandex", "yandex_standalone"}, engineAds{"EngineAds", "engineads_standalone"};
    // This order matters: removed networks are expected in the order of this list, used ones in
    // the order of the document.
    std::vector<IAdsImplementation*> all{&admob, &yandex, &engineAds}, used, removed;
    int timeOuts = 0, finishes = 0;
    uint64_t timeOutFrame = 0;
};

TEST_F(RemotePriorityTest, AFastValidAnswerIsUsedAndSavedWithoutATimeOut) {
    // A folder of its own keeps the request record out of the device's data folder.
    engine::testing::TempDir scratch;
    const std::string requests = (scratch / "requests.txt").string();
    hh::tools::PriorityServerProcess server("valid", requests);
    Run(server.Address());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(timeOuts, 0);
    // The document names one network. Those it does not name are removed, even though nothing is
    // wrong with them.
    EXPECT_EQ(Names(used), (std::vector<std::string>{"Admob"}));
    EXPECT_EQ(Names(removed), (std::vector<std::string>{"Yandex", "EngineAds"}));
    EXPECT_EQ(Saved(), R"({"ads_priority": ["admob"]})") << "the downloaded text, unchanged";
    EXPECT_TRUE(HasLine("downloading time="));
    // The number in brackets is the count of entries, and each entry is followed by a comma and a
    // space, the last one too.
    EXPECT_TRUE(HasLine("APPLY: (1) [admob, ]"));
    EXPECT_TRUE(HasLine("USED: (1) [Admob, ]"));
    EXPECT_TRUE(HasLine("REMOVED: (2) [Yandex, EngineAds, ]"));
    // Comparing the whole file shows that exactly one request was sent, as well as its path, id
    // and store code.
    EXPECT_EQ(engine::testing::ReadFile(requests),
              "GET /ads/ads.php?id=" + BuildSettings::ApplicationId() + "&store=gp\n");
}

TEST_F(RemotePriorityTest, ASlowAnswerTimesOutOnceAfterOneSecondOfGameTimeAndStillFinishes) {
    hh::tools::PriorityServerProcess server("slow");
    // Read before Run, because the time-out is checked as a distance in frames from the start of
    // the download.
    const uint64_t start = engine.GetClock().frameCount;
    Run(server.Address());
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(finishes, 1);
    // Frame start+1 sends; elapsed game time first exceeds 1.0 s at the 61st frame of 1/60 s after that.
    EXPECT_EQ(timeOutFrame, start + 1 + 60) << "the first frame past one second";
    EXPECT_TRUE(HasLine("downloading is very long! We must confirm init system! Downloading will be continued and "
                        "finished!"));
    // The time-out only tells the caller to stop waiting. The answer that comes later is still
    // applied, and the finish still follows.
    EXPECT_EQ(Names(used), (std::vector<std::string>{"Admob"}));
}

struct Fault {
    // Names the fault for the server to play and also becomes the end of the test's name, so it
    // must be unique and made of letters and digits.
    const char* kind;
    const char* line;  // after the prefix
};
void PrintTo(const Fault& row, std::ostream* os) { *os << row.kind; }

class RemotePriorityFaults : public RemotePriorityTest, public ::testing::WithParamInterface<Fault> {};

// Each row covers the step to the saved copy; the step to the shipped document is covered by the
// two tests after the table.
TEST_P(RemotePriorityFaults, FallBackToTheSavedCopyThenTheShippedOne) {
    const Fault& fault = GetParam();
    hh::tools::PriorityServerProcess server(fault.kind);

    // Chosen so that the result tells its source: this copy gives Yandex then Admob, the shipped
    // document gives Admob, Yandex, EngineAds, and the valid answer gives Admob alone.
    const std::string earlier = R"({"ads_priority": ["yandex_standalone", "admob"]})";
    SaveEarlierCopy(earlier);
    Run(server.Address());
    EXPECT_EQ(finishes, 1);
    // A failure that comes quickly goes straight to the finish and does not count as a time-out.
    EXPECT_EQ(timeOuts, 0);
    EXPECT_TRUE(HasLine(fault.line)) << ::testing::PrintToString(Lines());
    EXPECT_EQ(Names(used), (std::vector<std::string>{"Yandex", "Admob"})) << "the saved copy";
    EXPECT_EQ(Names(removed), (std::vector<std::string>{"EngineAds"}));
    EXPECT_EQ(Saved(), earlier) << "a failed download never touches the saved copy";
    // Whatever the server sent, each line shows at most a short excerpt of it, on one line.
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The limit applies after the prefix has been cut off. It keeps a huge or deeply nested
        // answer from flooding the log.
        EXPECT_LE(line.size(), 400u) << line;
    }
}

// In the raw strings \x00, \xff and \n are a backslash and letters, because the log writes such
// bytes escaped. The "deep" and "manylines" rows stop in the middle of the excerpt, and
// "truncated" leaves the result name open; HasLine accepts a partial match.
INSTANTIATE_TEST_SUITE_P(
    Table, RemotePriorityFaults,
    ::testing::Values(Fault{"404", "DOWNLOAD ERROR: request.result=ProtocolError"},
                      Fault{"500", "DOWNLOAD ERROR: request.result=ProtocolError"},
                      Fault{"notjson", "Can't parse DOWNLOADED json file '<html><body>maintenance</body></html>'"},
                      Fault{"null", "Can't parse DOWNLOADED json file 'null'"},
                      Fault{"missing", R"(Can't parse DOWNLOADED json file '{"priority": ["admob"]}')"},
                      Fault{"wrongtype", R"(Can't parse DOWNLOADED json file '{"ads_priority": "admob"}')"},
                      Fault{"truncated", "DOWNLOAD ERROR: request.result="},
                      Fault{"huge", "DOWNLOAD ERROR: request.result=DataProcessingError"},
                      Fault{"nuljunk", R"(Can't parse DOWNLOADED json file '{"ads_priority": ["admob"]}\x00junk')"},
                      Fault{"deep", R"(Can't parse DOWNLOADED json file '{"ads_priority": ["admob"], "x": [[[[)"},
                      Fault{"manylines", R"(Can't parse DOWNLOADED json file 'line 0 \xff\xfe of a page\nline 1 )"},
                      Fault{"refuse", "DOWNLOAD ERROR: request.result=ConnectionError"}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(RemotePriorityTest, AFirstRunWithoutASavedCopyUsesTheShippedDocument) {
    hh::tools::PriorityServerProcess server("notjson");
    Run(server.Address());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Names(used), (std::vector<std::string>{"Admob", "Yandex", "EngineAds"}));
    EXPECT_TRUE(removed.empty());
    // Falling back does not create a saved copy; the shipped document is used without being
    // written to the data folder.
    EXPECT_FALSE(std::filesystem::exists(data / "RemotePriority.json"));
}

TEST_F(RemotePriorityTest, AnUnreadableSavedCopyIsReportedKeptAndPassedOver) {
    hh::tools::PriorityServerProcess server("500");
    // Text cut off in the middle of the array. The server answers with an error status, so there
    // is no download to parse and the complaint can only concern the saved file.
    SaveEarlierCopy("{\"ads_priority\": [");
    Run(server.Address());
    EXPECT_TRUE(HasLine("Can't parse SAVED json file '{\"ads_priority\": ['"));
    EXPECT_EQ(Names(used), (std::vector<std::string>{"Admob", "Yandex", "EngineAds"})) << "the shipped copy";
    EXPECT_EQ(Saved(), "{\"ads_priority\": [") << "kept until the next good download";
}

TEST_F(RemotePriorityTest, WithNoDocumentAnywhereItFinishesWithNothingUsed) {
    engine::testing::TempDir assets;
    const std::string shippedRoot = engine::Assets::Root();
    // An empty folder as the asset root hides the shipped document. The root is shared by the
    // process, so it is put back right after Run, which also happens if Run stops early.
    engine::Assets::SetRoot(assets.Path().string());
    hh::tools::PriorityServerProcess server("refuse");
    Run(server.Address());
    engine::Assets::SetRoot(shippedRoot);
    // The missing shipped document is reported first, before any line about the download.
    EXPECT_EQ(Lines().front(),
              "Be carefull! 'Resources/RemotePriority/remotePriority_gp.json' are not exist or not valid!");
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(used.empty());
    // With no document the split does not run, so both lists stay empty. That differs from a
    // document with an empty list, which removes every network.
    EXPECT_TRUE(removed.empty());
    EXPECT_FALSE(HasLine("APPLY:"));
}

TEST_F(RemotePriorityTest, OfflineNothingHappensUntilTheDeviceIsOnline) {
    hh::tools::PriorityServerProcess server("valid");
    device.Network().SetOverride(engine::NetworkReachability::NotReachable);
    // The finish never comes, so Run plays its full 2.5 s. That is well over the one-second
    // time-out, which would have fired if offline time counted.
    Run(server.Address(), 2.5);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(timeOuts, 0) << "offline time never counts";
    EXPECT_FALSE(HasLine("downloading time="));
    // A mobile connection counts as online just as the local network does.
    device.Network().SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Only plays on. Process is not called again, so the waiting download must start by itself.
    Play(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(Names(used), (std::vector<std::string>{"Admob"}));
}

TEST_F(RemotePriorityTest, TheSplitLogsTheListFormatAndOneErrorPerUnknownId) {
    InfoFile document;
    // The middle id belongs to no network here. APPLY still lists all three ids as received, while
    // USED holds the two that were found, in the document's order.
    document.ads_priority = {"yandex_standalone", "kidoz", "admob"};
    priority.RemoveUnusedAndSort(all, used, removed, document);
    // Compares all lines so far, so it also rules out a second error line. It must come before the
    // next split, which may add lines of its own.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"APPLY: (3) [yandex_standalone, kidoz, admob, ]",
                                                 "RemotePriority ERROR: 'kidoz' is not finded in implementations!",
                                                 "USED: (2) [Yandex, Admob, ]", "REMOVED: (1) [EngineAds, ]"}));

    // Fresh lists keep the first split's result out of these checks.
    std::vector<IAdsImplementation*> none, gone;
    priority.RemoveUnusedAndSort(all, none, gone, InfoFile{});
    EXPECT_TRUE(none.empty()) << "an empty list switches every network off";
    EXPECT_EQ(Names(gone), (std::vector<std::string>{"Admob", "Yandex", "EngineAds"}));
    EXPECT_EQ(RemotePriorityAndDisabling::ListText("USED:", {}), "USED: (0) []");
}

TEST(RemotePriorityDocument, OnlyAnObjectWithAStringArrayIsADocument) {
    struct Case {
        const char* text;
        bool ok;
    };
    // An empty array is a valid document and unknown keys are ignored, but a missing key, a null,
    // a plain string or an array holding a number is refused.
    for (const Case& c : {Case{R"({"ads_priority": ["admob"], "other": 1})", true}, Case{R"({"ads_priority": []})", true},
                          Case{"null", false}, Case{"{}", false}, Case{R"({"ads_priority": null})", false},
                          Case{R"({"ads_priority": "admob"})", false}, Case{R"({"ads_priority": [1]})", false},
                          Case{R"(["admob"])", false}, Case{"", false}, Case{R"({"ads_priority": ["adm)", false}}) {
        InfoFile file;
        // An old entry is put in first, so the check below shows that a failed parse clears the
        // result instead of leaving earlier ids in it.
        file.ads_priority = {"stale"};
        EXPECT_EQ(RemotePriorityAndDisabling::TryParse(c.text, file), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_TRUE(file.ads_priority.empty()) << "a failure gives an empty result: " << c.text;
        }
    }
}

TEST(RemotePriorityUriProvider, AddressesAndFileNamesPerStore) {
    // The base address ends in a slash here and has none in the next case; both give exactly one
    // slash before the path.
    EXPECT_EQ(RemotePriorityUriProvider::GetLink(StoreId::STORE_GOOGLEPLAY, "https://config.example.com/",
                                                 "com.example.game"),
              "https://config.example.com/ads/ads.php?id=com.example.game&store=gp");
    // The space becomes %20, & becomes %26 and = becomes %3D. Left as it is, the & would end the
    // id and start another parameter.
    EXPECT_EQ(RemotePriorityUriProvider::GetLink(StoreId::STORE_YANDEX, "https://h.example", "a b&c=d"),
              "https://h.example/ads/ads.php?id=a%20b%26c%3Dd&store=_yandex")
        << "query values are escaped";
    EXPECT_EQ(RemotePriorityUriProvider::GetLink(StoreId::STORE_GOOGLEPLAY, "http://127.0.0.1:8765", "x"),
              "http://127.0.0.1:8765/ads/ads.php?id=x&store=gp")
        << "plain http only to this machine";
    // A refused address gives an empty link. One entry only begins like the loopback address, so
    // the host must match as a whole; others have a foreign scheme, no host, or a query of their
    // own.
    for (const char* refused : {"http://config.example.com", "ftp://h", "", "https://", "http://127.0.0.1.example.com",
                                "https://h.example/?x=1"}) {
        engine::LogCapture log;
        EXPECT_EQ(RemotePriorityUriProvider::GetLink(StoreId::STORE_GOOGLEPLAY, refused, "x"), "") << refused;
    }
    // Each name is "remotePriority_" plus a store code. Some codes begin with an underscore
    // themselves, hence the double one, and Amazon's is empty, so its name ends in the underscore.
    const std::pair<StoreId, const char*> files[] = {
        {StoreId::STORE_GOOGLEPLAY, "remotePriority_gp"}, {StoreId::STORE_HUAWEI, "remotePriority_huawei"},
        {StoreId::STORE_APPSTORE, "remotePriority_ios"},  {StoreId::STORE_YANDEX, "remotePriority__yandex"},
        {StoreId::STORE_DISTRIBUTION, "remotePriority__gd"}, {StoreId::STORE_CRAZY, "remotePriority__crazy"},
        {StoreId::STORE_AMAZON, "remotePriority_"}};
    for (const auto& [store, name] : files) EXPECT_EQ(RemotePriorityUriProvider::GetFileNameWithoutXtFor(store), name);
}

}  // namespace

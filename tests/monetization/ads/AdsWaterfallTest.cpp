// The ads service's waterfall of requests: what it asked, in which order, who showed, how it ended, and the
// export a tester takes away.
#include "monetization/ads/AdsWaterfall.h"

#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/externalcmds/ExternalCmdsService.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "monetization/ads/AdsService.h"
#include "support/AdsServiceFixture.h"
#include "support/FakeAdSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace KestoSubmodules::KestoCommon::AdsService {
namespace {

using Kesto_common::AdsService::AdsType;
using testing_support::AdCalls;
using testing_support::FakeAdSource;
namespace fs = std::filesystem;

// Two fake sources write to one shared call log, and the service under test owns them. The raw
// pointers let a test say which format a source has ready and close its ad. The engine, device and
// data folder come from the base fixture.
class AdsWaterfallTest : public testing_support::AdsServiceFixture {
protected:
    // The priority file is written before the service is made and initialised. The stream is a
    // temporary, so it is closed and its text is on disk by the end of that statement.
    AdsWaterfallTest() : AdsServiceFixture("ads-waterfall-test") {
        std::ofstream(dataDir / "RemotePriority.json") << R"({"ads_priority": ["Admob", "Yandex"]})";
        AdsService::ImplementationList list;
        list.push_back(std::make_unique<FakeAdSource>(calls, "Admob"));
        list.push_back(std::make_unique<FakeAdSource>(calls, "Yandex"));
        // The raw pointers must be taken before the list is moved away. Moving the list hands over
        // the unique_ptrs but leaves the sources where they are, so both pointers stay good for as
        // long as the service keeps its sources.
        admob = static_cast<FakeAdSource*>(list[0].get());
        yandex = static_cast<FakeAdSource*>(list[1].get());
        service = MakeService(std::move(list));
        service->Init({AdsType::Banner, AdsType::Reward, AdsType::Interstitial});
        // Sources come into use over frames, so this runs up to 600 of them, ten seconds of game
        // time, and stops as soon as both are in use. Running out of frames raises no error here;
        // the first test asserts the count.
        for (int i = 0; i < 600 && service->UsedImplementations().size() < 2; ++i) Frame();
    }
    void Frame() { engine.Frame(1.0 / 60); }
    // Frame times added up drift a little from the exact sum. The 1e-9 margin keeps that from
    // costing an extra frame: Seconds(2) is 120 frames, not 121.
    void Seconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60) Frame();
    }
    // Needs at least one request made beforehand, since back() on an empty container is undefined.
    const WaterfallRecord& Last() const { return service->Waterfall().Records().back(); }

    AdCalls calls;
    AdsService* service = nullptr;
    FakeAdSource* admob = nullptr;
    FakeAdSource* yandex = nullptr;
};

TEST_F(AdsWaterfallTest, TheFirstSourceNotReadyAndTheSecondShowing) {
    ASSERT_EQ(service->UsedImplementations().size(), 2u);
    yandex->ready.insert(AdsType::Interstitial);
    const double askedAt = engine::Time::RealtimeSinceStartup();
    service->ShowInterstitial(nullptr);
    const WaterfallRecord& r = Last();
    EXPECT_EQ(r.format, AdsType::Interstitial);
    ASSERT_EQ(r.asked.size(), 2u);
    EXPECT_EQ(r.asked[0].implId, "Admob");
    EXPECT_FALSE(r.asked[0].ready);
    EXPECT_EQ(r.asked[1].implId, "Yandex");
    EXPECT_TRUE(r.asked[1].ready);
    EXPECT_EQ(r.outcome, "shown");
    EXPECT_EQ(r.shownBy, "Yandex");
    EXPECT_NEAR(r.requestedAt, askedAt, 0.01);
    EXPECT_TRUE(r.IsOpen());

    // The reference taken before the close is read again after it: closing fills in the same
    // record and adds no new one.
    Seconds(2);
    yandex->CloseInterstitial();
    EXPECT_FALSE(r.IsOpen());
    EXPECT_EQ(r.closed, "closed");
    EXPECT_NEAR(r.closedAt - r.requestedAt, 2.0, 0.05);
    // The comparison starts at the line's first colon, which leaves out the head in front of it. A
    // minus marks a source that was not ready and a plus one that was. The closing figure is
    // closedAt itself, on the same clock as requestedAt, not the two seconds the ad was up.
    EXPECT_EQ(AdsWaterfall::ToLine(r).substr(AdsWaterfall::ToLine(r).find(':')),
              fmt::format(": Admob -, Yandex + -> Yandex shown, closed {:.2f}s", r.closedAt));
}

TEST_F(AdsWaterfallTest, RequestsThatShowNothingSayWhy) {
    service->ShowInterstitial(nullptr);
    EXPECT_EQ(Last().outcome, "no source ready");
    EXPECT_EQ(Last().asked.size(), 2u);
    EXPECT_TRUE(Last().shownBy.empty());

    admob->ready.insert(AdsType::Interstitial);
    service->ShowInterstitial(nullptr);
    ASSERT_EQ(Last().asked.size(), 1u) << "the service stops at the first ready source";
    admob->CloseInterstitial();
    // The ad just closed puts the next interstitial on cooldown. The request is still recorded,
    // but with an empty asked list, because the service turns it down before it asks any source.
    service->ShowInterstitial(nullptr);
    EXPECT_EQ(Last().outcome, "cooldown");
    EXPECT_TRUE(Last().asked.empty());

    // Pause and Resume take an address, not a value, so both calls must pass this same variable.
    const int suspender = 0;
    service->Pause(AdsType::Reward, &suspender);
    // Reward is made ready while paused, so the outcome can't come from a lack of sources; the
    // same request goes through after Resume.
    admob->ready.insert(AdsType::Reward);
    service->ShowReward(nullptr);
    EXPECT_EQ(Last().outcome, "paused");
    service->Resume(AdsType::Reward, &suspender);
    service->ShowReward(nullptr);
    admob->CloseReward(false);
    EXPECT_EQ(Last().closed, "not rewarded");
}

TEST_F(AdsWaterfallTest, BannersEndWhenTakenDown) {
    yandex->ready.insert(AdsType::Banner);
    service->ShowBanners();
    EXPECT_EQ(Last().format, AdsType::Banner);
    EXPECT_EQ(Last().shownBy, "Yandex");
    service->HideBanners();
    EXPECT_EQ(Last().closed, "hidden");
}

TEST_F(AdsWaterfallTest, TheExportIsOneJsonObjectPerRequestInTheDataFolder) {
    yandex->ready.insert(AdsType::Interstitial);
    service->ShowInterstitial(nullptr);
    yandex->CloseInterstitial();
    // Nothing is ready for a reward, so this second record has neither a source that showed nor a
    // closing time. Both must be exported as null, not left out or written as an empty text or
    // zero.
    service->ShowReward(nullptr);
    ASSERT_TRUE(service->Waterfall().Export(device.Data()));
    std::istringstream in(*device.Data().ReadText(AdsWaterfall::EXPORT_FILE));
    std::vector<nlohmann::json> lines;
    // Parsing line by line proves that no object spans two lines: parse throws on a fragment or an
    // empty line, and that fails the test. A line break at the very end gives no extra line.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["format"], "Interstitial");
    EXPECT_EQ(lines[0]["asked"], nlohmann::json::parse(R"([{"impl":"Admob","ready":false},{"impl":"Yandex","ready":true}])"));
    EXPECT_EQ(lines[0]["shownBy"], "Yandex");
    EXPECT_EQ(lines[0]["closed"], "closed");
    EXPECT_EQ(lines[0]["forced"], false);
    EXPECT_TRUE(lines[0]["closedAt"].is_number());
    EXPECT_EQ(lines[1]["format"], "Reward");
    EXPECT_EQ(lines[1]["outcome"], "no source ready");
    EXPECT_TRUE(lines[1]["shownBy"].is_null());
    EXPECT_TRUE(lines[1]["closedAt"].is_null());
}

// Runs on a bare record keeper, without service or engine. Ids count from 1, so CAPACITY + 5
// requests push out ids 1 to 5 and leave 6 as the oldest.
TEST(AdsWaterfallAlone, KeepsTheLatestRequestsOnly) {
    AdsWaterfall waterfall;
    for (size_t i = 0; i < AdsWaterfall::CAPACITY + 5; ++i) waterfall.Begin(AdsType::Reward);
    EXPECT_EQ(waterfall.Records().size(), AdsWaterfall::CAPACITY);
    EXPECT_EQ(waterfall.Records().front().id, 6);
    // The literal id depends on CAPACITY, so a change of that constant needs a new number here.
    EXPECT_EQ(waterfall.ToLines(3).front().substr(0, 5), "#105 ");
    waterfall.Closed(1, "closed");  // long gone: nothing to end
}

}  // namespace
}  // namespace KestoSubmodules::KestoCommon::AdsService

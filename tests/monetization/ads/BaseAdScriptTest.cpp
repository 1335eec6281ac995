// The per-format script base: real-time waits that can be stopped, tagged log lines, work handed to the main thread.
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "monetization/ads/BaseAdScript.h"

#include <gtest/gtest.h>

#include <thread>

using Kesto_common::AdsService::AdsType;
using KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner;

namespace {

// The smallest script that can be created: it is never ready and never showing. The using lines
// make the base's helpers public so that the tests can call them directly.
class ProbeScript : public BaseAdScript {
public:
    ProbeScript() : BaseAdScript(AdsType::Banner) {}
    // The runner carries the waits, the executor takes work meant for the main thread, and the
    // name becomes the prefix of the log lines.
    void Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig&) override {
        SetSequenceRunner(runner);
        SetMaintThreadExecutor(executor);
        ScriptName("Admob - Banner");
    }
    bool IsReadyToShow() override { return false; }
    bool IsExecutingNow() override { return false; }

    using BaseAdScript::ScriptLog;
    using BaseAdScript::ScriptName;
    using BaseAdScript::StopSequence;
    using BaseAdScript::Wait;
};

class BaseAdScriptTest : public ::testing::Test {
protected:
    // The queue's content is static, so it is emptied before and after each test; otherwise work
    // left by one test would run in the next one's frames.
    void SetUp() override {
        MainThreadQueue::Clear();
        auto* o = engine.GetWorld().CreateObject("Services");
        runner = o->AddComponent<GlobalSequenceRunner>();
        queue = o->AddComponent<MainThreadQueue>();
        script.Init(runner, queue, {});
        Frame();
    }
    void TearDown() override { MainThreadQueue::Clear(); }
    void Frame(double seconds = 1.0 / 60) { engine.Frame(seconds); }

    engine::Engine engine;
    GlobalSequenceRunner* runner = nullptr;
    MainThreadQueue* queue = nullptr;
    ProbeScript script;
};

TEST_F(BaseAdScriptTest, WaitCountsRealTimeEvenWithTheGameStopped) {
    engine::Time::SetTimeScale(0);
    int fired = 0;
    script.Wait(0.5f, [&] { ++fired; });
    // 29 frames are 0.483 s, just short of the wait. The two that follow bring it to 0.517 s, with
    // a frame to spare for rounding.
    for (int i = 0; i < 29; ++i) Frame();  // 29/60 s
    EXPECT_EQ(fired, 0);
    Frame();
    Frame();
    EXPECT_EQ(fired, 1);
    // The time scale is global and would stay at zero for later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(BaseAdScriptTest, WaitZeroActsInTheNextFrameAndANullActionOnlyWaits) {
    int fired = 0;
    const auto handle = script.Wait(0, [&] { ++fired; });
    EXPECT_EQ(fired, 0) << "never inside the call";
    Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(handle.IsRunning());

    const auto waiting = script.Wait(0.1f, nullptr);
    EXPECT_TRUE(waiting.IsRunning());
    // 0.1 s is six frames; eight leave a margin. With no action to observe, the handle is the one
    // sign that the wait has ended.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(BaseAdScriptTest, AStoppedWaitNeverActs) {
    int fired = 0;
    const auto handle = script.Wait(0.2f, [&] { ++fired; });
    Frame();
    script.StopSequence(handle);
    // The wait would have ended after about 12 frames, so 30 are well past the moment it could
    // have acted.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(fired, 0);
    script.StopSequence(handle);  // again, harmless
    script.StopSequence({});      // never started, harmless
}

TEST_F(BaseAdScriptTest, ScriptLogWritesNameDashText) {
    engine::LogCapture log;
    script.ScriptLog("Init");
    // A script whose name was never set still writes the separator, which gives a line that starts
    // with a space.
    ProbeScript unnamed;
    unnamed.ScriptLog("Init");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Admob - Banner - Init", " - Init"}));
}

TEST_F(BaseAdScriptTest, CallInMainThreadFromAnSdkThreadRunsAtTheNextDrain) {
    const auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    // The flag records which thread ran the work, not just that it ran. Joining first means the
    // other thread is done, so the plain bool can be read without a lock, and it is still false
    // because the call only queues.
    std::thread sdk([&] { script.CallInMainThread([&] { onMain = std::this_thread::get_id() == mainThread; }); });
    sdk.join();
    EXPECT_FALSE(onMain);
    Frame();
    EXPECT_TRUE(onMain);
}

}  // namespace

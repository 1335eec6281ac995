// The main-thread queue: work from worker threads runs on the main thread at the queue's drain, in order, all of it
// in one drain, including work the work itself queues; a throwing action fails its task and nothing else.
#include "appframe/services/MainThreadQueue.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The pending work is static and shared by all queue components, so it would otherwise pass from
// one test to the next. Clearing it afterwards also matters because queued actions often refer to
// a test's local variables, which are gone by then.
class MainThreadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }

    MainThreadQueue* MakeQueue() { return engine.GetWorld().CreateObject("MainThreadQueue")->AddComponent<MainThreadQueue>(); }
    void Frame() { engine.Frame(1.0 / 60); }

    engine::Engine engine;
    // The fixture is built on the thread that later calls Frame, so this id is the one the drained
    // actions must report.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(MainThreadQueueTest, WorkFromWorkerThreadsRunsOnTheMainThreadInOneDrainKeepingEachThreadsOrder) {
    MainThreadQueue* queue = MakeQueue();
    Frame();  // the queue's component has started

    constexpr int THREADS = 4, EACH = 200;
    std::vector<std::pair<int, int>> ran;  // (thread, index), touched on the main thread only
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([&, t] {
            // Each worker queues its indexes in rising order. The threads may interleave freely,
            // so only the order within one thread is promised.
            for (int i = 0; i < EACH; ++i)
                queue->ExecuteInMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++wrongThread;
                    ran.emplace_back(t, i);
                });
        });
    // Joining first makes the pending count final: 4 threads with 200 actions each leave 800.
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty()) << "work must wait for the drain";
    EXPECT_EQ(MainThreadQueue::PendingCount(), static_cast<size_t>(THREADS * EACH));

    Frame();
    ASSERT_EQ(ran.size(), static_cast<size_t>(THREADS * EACH)) << "all of it in one drain";
    EXPECT_EQ(wrongThread.load(), 0);
    // Holds the index expected next from each thread. If thread 2 has run 0 and 1, next[2] is 2,
    // and any other index from it fails.
    std::vector<int> next(THREADS, 0);
    for (const auto& [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t << " out of order";
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, ThreeActionsBetweenTwoDrainsRunInOrderInTheSameFrame) {
    MainThreadQueue* queue = MakeQueue();
    Frame();
    std::vector<std::pair<char, uint64_t>> ran;
    // Each action notes the frame it ran in, so equal numbers for the first and last show that one
    // drain took all three.
    for (char c : {'a', 'b', 'c'}) queue->Enqueue([&, c] { ran.emplace_back(c, engine.GetClock().frameCount); });
    Frame();
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0].first, 'a');
    EXPECT_EQ(ran[1].first, 'b');
    EXPECT_EQ(ran[2].first, 'c');
    EXPECT_EQ(ran[0].second, ran[2].second);
    Frame();
    EXPECT_EQ(ran.size(), 3u) << "nothing runs twice";
}

TEST_F(MainThreadQueueTest, WorkQueuedByWorkRunsInTheSameDrainWithoutDeadlock) {
    MainThreadQueue* queue = MakeQueue();
    Frame();
    std::vector<std::string> ran;
    // Each level is queued while the one before it is running, so the drain must not hold the
    // queue's lock during an action, and must look for new work before it ends.
    queue->Enqueue([&] {
        ran.push_back("outer");
        queue->Enqueue([&] {
            ran.push_back("inner");
            queue->Enqueue([&] { ran.push_back("innermost"); });
        });
    });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner", "innermost"}));
}

TEST_F(MainThreadQueueTest, AThrowingAsyncActionFailsItsTaskAndTheQueueKeepsWorking) {
    MainThreadQueue* queue = MakeQueue();
    Frame();
    engine::LogCapture log;
    auto failing = queue->EnqueueAsync([] { throw std::runtime_error("network gone"); });
    bool after = false;
    auto fine = queue->EnqueueAsync([&] { after = true; });
    // A zero wait only polls the future. A real wait here would block the very thread that has to
    // do the drain.
    EXPECT_EQ(failing.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "nothing runs before the drain";
    Frame();
    ASSERT_EQ(failing.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // The exception travels through the future to whoever calls get, while the task queued after
    // it still completes with true.
    EXPECT_THROW(failing.get(), std::runtime_error);
    ASSERT_EQ(fine.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(fine.get());
    EXPECT_TRUE(after);

    // A plain action that throws is logged and the next one still runs.
    bool later = false;
    // Enqueue returns no future to carry the exception, so the log is the only place it shows up.
    queue->Enqueue([] { throw std::runtime_error("boom"); });
    queue->Enqueue([&] { later = true; });
    Frame();
    EXPECT_TRUE(later);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(MainThreadQueueTest, AWorkerWaitingOnItsTaskIsReleasedByTheDrain) {
    MainThreadQueue* queue = MakeQueue();
    Frame();
    std::atomic<bool> workerSaw{false};
    std::thread worker([&] {
        auto task = queue->EnqueueAsync([] {});
        workerSaw = task.get();
    });
    while (MainThreadQueue::PendingCount() == 0) std::this_thread::yield();
    // The drain must come before the join: the worker is blocked in get until its task has run,
    // and joining first would wait forever.
    Frame();
    worker.join();
    EXPECT_TRUE(workerSaw.load());
}

TEST_F(MainThreadQueueTest, TheQueueOutlivesItsComponentAndTheNextOneDrainsIt) {
    MainThreadQueue* first = MakeQueue();
    Frame();
    int ran = 0;
    first->Enqueue([&] { ++ran; });
    // Deactivating the component stops the drain but leaves the action pending, since the work
    // does not belong to the component.
    first->Object().SetActive(false);
    Frame();
    EXPECT_EQ(ran, 0) << "no running queue component, no drain";
    first->Object().Destroy();
    Frame();
    // The new component has no link to the first one, yet it finds and runs the action left
    // behind.
    MakeQueue();
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadQueueTest, AQueuedSequenceStartsAtTheDrainAndGoesOnInLaterFrames) {
    MainThreadQueue* queue = MakeQueue();
    Frame();
    std::vector<uint64_t> steps;
    // The engine and the vector are passed as parameters instead of captured, because a coroutine
    // does not keep its lambda's captures alive across a suspension.
    auto sequence = [](engine::Engine& e, std::vector<uint64_t>& out) -> engine::Sequence {
        out.push_back(e.GetClock().frameCount);
        co_await engine::NextFrame();
        out.push_back(e.GetClock().frameCount);
    };
    queue->Enqueue(sequence(engine, steps));
    Frame();
    ASSERT_EQ(steps.size(), 1u);
    Frame();
    ASSERT_EQ(steps.size(), 2u);
    // The part before NextFrame runs in the drain itself and the rest exactly one frame later, so
    // a queued sequence does not hold up the drain.
    EXPECT_EQ(steps[1], steps[0] + 1);
}

}  // namespace

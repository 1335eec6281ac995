#include "engine/platform/TimedWorker.h"

#include "engine/platform/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

// What jobs did, in the order they did it (jobs write from worker threads).
struct Journal {
    std::mutex mutex;
    std::vector<std::string> lines;
    void Add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }
};

class LockstepTest : public ::testing::Test {
protected:
    LockstepTest() { work.SetLockstep(true); }
    BackgroundWork work;
    Journal journal;
};

TEST_F(LockstepTest, JobsRunAtTheFrameTheyFallDueInDueThenPostingOrder) {
    TimedWorker worker(work, "sdk");
    worker.Post(0.5, [&] { journal.Add("b 0.5"); });
    worker.Post(0.1, [&] { journal.Add("a 0.1"); });
    worker.Post(0.5, [&] { journal.Add("c 0.5"); });

    work.AdvanceTo(0.09);
    EXPECT_TRUE(journal.Take().empty());
    work.AdvanceTo(0.1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"a 0.1"}));
    work.AdvanceTo(1.0);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"b 0.5", "c 0.5"}));
    EXPECT_EQ(worker.Pending(), 0u);
}

TEST_F(LockstepTest, AJobsFollowUpCountsFromTheMomentTheJobFellDue) {
    TimedWorker worker(work, "sdk");
    worker.Post(0.25, [&] {
        journal.Add("load");
        worker.Post(0.25, [&] { journal.Add("loaded"); });  // due at 0.5, not at 1.0 + 0.25
    });
    work.AdvanceTo(1.0);  // one long frame covers both moments
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"load", "loaded"}));
}

TEST_F(LockstepTest, WorkPostedBetweenReleasesWaitsForTheNextFrame) {
    TimedWorker worker(work, "sdk");
    work.AdvanceTo(1.0);
    std::atomic<bool> ran = false;
    worker.Post(0, [&] { ran = true; });  // due now, but the frame's release is over
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ran);
    work.AdvanceTo(1.0 + 1.0 / 60);
    EXPECT_TRUE(ran);
}

// Two workers that hand work to each other, as an ad SDK and a consent SDK might.
std::vector<std::string> PingPong(BackgroundWork& work, Journal& journal) {
    TimedWorker a(work, "a"), b(work, "b");
    for (int i = 0; i < 20; ++i) {
        a.Post(0.01 * i, [&, i] {
            journal.Add("a" + std::to_string(i));
            b.Post(0, [&, i] { journal.Add("b" + std::to_string(i)); });
        });
        b.Post(0.01 * i, [&, i] { journal.Add("B" + std::to_string(i)); });
    }
    std::vector<std::string> order;
    for (int frame = 1; frame <= 20; ++frame) {
        work.AdvanceTo(frame / 60.0);
        for (auto& line : journal.Take()) order.push_back(std::to_string(frame) + ":" + line);
    }
    return order;
}

TEST_F(LockstepTest, WorkersHandingWorkToEachOtherGiveTheSameOrderEveryRun) {
    const auto first = PingPong(work, journal);
    ASSERT_EQ(first.size(), 60u);
    // Within a frame: worker a's jobs, then b's own and the ones a handed over, in order of falling due.
    EXPECT_EQ(first[0], "1:a0");
    EXPECT_EQ(first[1], "1:a1");
    EXPECT_EQ(first[2], "1:B0");
    for (int run = 0; run < 5; ++run) {
        BackgroundWork again;
        again.SetLockstep(true);
        EXPECT_EQ(PingPong(again, journal), first);
    }
}

TEST(TimedWorkerTest, WindowedAJobRunsOnItsOwnOnceItsTimeIsPublished) {
    BackgroundWork work;
    TimedWorker worker(work, "sdk");
    std::mutex mutex;
    std::condition_variable done;
    bool ran = false, onWorker = false;
    worker.Post(0.5, [&] {
        std::lock_guard lock(mutex);
        ran = true;
        onWorker = worker.OnWorkerThread();
        done.notify_all();
    });
    work.AdvanceTo(0.4);
    std::unique_lock lock(mutex);
    EXPECT_FALSE(done.wait_for(lock, std::chrono::milliseconds(20), [&] { return ran; }));
    lock.unlock();
    work.AdvanceTo(0.5);
    lock.lock();
    EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return ran; }));
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(worker.OnWorkerThread());
}

TEST(TimedWorkerTest, EndingAWorkerDropsItsPendingJobs) {
    BackgroundWork work;
    work.SetLockstep(true);
    auto counter = std::make_shared<int>(0);
    {
        TimedWorker worker(work, "sdk");
        worker.Post(5, [counter] { ++*counter; });
        EXPECT_EQ(counter.use_count(), 2);
    }
    EXPECT_EQ(counter.use_count(), 1);  // the job and what it held are gone
    work.AdvanceTo(10);                 // and nothing is left to release
    EXPECT_EQ(*counter, 0);
}

}  // namespace
}  // namespace engine

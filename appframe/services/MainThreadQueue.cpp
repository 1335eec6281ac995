/*
 * Every kind of work ends up as a sequence wrapped in a function that takes the draining
 * component. Append puts it in the shared queue under the lock, and Drain takes it out in batches
 * and starts it.
 */
#include "appframe/services/MainThreadQueue.h"

#include "engine/log/Log.h"

#include <memory>

namespace {

engine::Sequence RunOnce(std::function<void()> action) {
    action();
    // This co_await makes the function a coroutine; without it the action could not wait for the
    // sequence to start.
    co_await engine::NextFrame();
}

engine::Sequence RunAndSettle(std::function<void()> action, std::shared_ptr<std::promise<bool>> done) {
    try {
        action();
        done->set_value(true);
    } catch (...) {
        // The exception goes to whoever holds the future, so Drain does not log it.
        done->set_exception(std::current_exception());
    }
    co_await engine::NextFrame();
}

}  // namespace

std::mutex& MainThreadQueue::Lock() {
    static std::mutex lock;
    return lock;
}

std::deque<MainThreadQueue::Work>& MainThreadQueue::Queue() {
    static std::deque<Work> queue;
    return queue;
}

void MainThreadQueue::Append(Work work) {
    const std::lock_guard guard(Lock());
    Queue().push_back(std::move(work));
}

void MainThreadQueue::Enqueue(engine::Sequence sequence) {
    // A sequence is created suspended, so it may be made on any thread; it first runs on the main thread.
    auto held = std::make_shared<engine::Sequence>(std::move(sequence));
    // Started on the component that drains, which is alive by then (the one that queued it may not be).
    Append([held](MainThreadQueue& host) { host.StartSequence(std::move(*held)); });
}

void MainThreadQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    Enqueue(RunOnce(std::move(action)));
}

std::future<bool> MainThreadQueue::EnqueueAsync(std::function<void()> action) {
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> result = done->get_future();
    // An empty action still settles the future with true, while the plain Enqueue drops one.
    if (!action) action = [] {};
    Enqueue(RunAndSettle(std::move(action), std::move(done)));
    return result;
}

void MainThreadQueue::Drain() {
    for (;;) {
        std::deque<Work> batch;
        {
            const std::lock_guard guard(Lock());
            if (Queue().empty()) return;
            // If A and B are queued and A appends C, this batch runs A and B, and the next pass
            // takes C.
            batch.swap(Queue());
        }
        for (Work& work : batch) {
            // Caught per item, so one failure does not lose the rest of the batch.
            try {
                work(*this);
            } catch (const std::exception& e) {
                engine::Log::Error("main thread work failed: {}", e.what());
            } catch (...) {
                engine::Log::Error("main thread work failed");
            }
        }
    }
}

std::size_t MainThreadQueue::PendingCount() {
    const std::lock_guard guard(Lock());
    return Queue().size();
}

void MainThreadQueue::Clear() {
    // Declared outside the locked block, so the dropped work is destroyed after the lock is
    // released.
    std::deque<Work> dropped;
    {
        const std::lock_guard guard(Lock());
        dropped.swap(Queue());
    }
}

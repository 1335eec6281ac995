#pragma once
// The main-thread queue: any thread appends work, and every frame the queue's component runs all of it on the main
// thread, in the order it was appended. Work appended while the queue runs (by the work itself) runs in the same
// frame. The queue is shared by all instances and outlives each of them; its mutex is the module's only lock, and
// it is never held while work runs, so work may append more and other threads never wait on it.
#include "appframe/services/IMainThreadExecutor.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

#include <deque>
#include <functional>
#include <future>
#include <mutex>

class MainThreadQueue : public engine::Component, public IMainThreadExecutor {
public:
    // Starts `sequence` on the queue's component at the next drain (any thread).
    void Enqueue(engine::Sequence sequence);
    // Runs `action` at the next drain (any thread), as a one-step sequence that then yields once.
    void Enqueue(std::function<void()> action);
    void ExecuteInMainThread(std::function<void()> action) override { Enqueue(std::move(action)); }
    // As Enqueue(action); the future becomes true once `action` has run, or holds what it threw.
    std::future<bool> EnqueueAsync(std::function<void()> action);

    // The injection method; nothing to inject.
    void Construct() {}

    void Update() override { Drain(); }
    // Runs everything queued, including what that work queues meanwhile. Main thread only.
    void Drain();

    // Work waiting for the next drain (any thread).
    static std::size_t PendingCount();
    // Drops everything queued (tests).
    static void Clear();

private:
    using Work = std::function<void(MainThreadQueue& host)>;
    static void Append(Work work);

    static std::mutex& Lock();
    static std::deque<Work>& Queue();
};

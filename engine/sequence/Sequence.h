#pragma once
// Timed sequences: C++20 coroutines that wait frames, scaled seconds, real seconds or a condition, then act.
//   engine::Sequence Blink() { co_await engine::WaitSeconds(0.5f); Hide(); }
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class SequenceScheduler;

struct SequenceWait {
    enum class Kind { Frame, Scaled, Real, Until };
    Kind kind = Kind::Frame;
    double until = 0;                 // scaled or real seconds since start, per kind
    std::function<bool()> condition;  // Until only
    uint64_t issuedFrame = 0;         // never resumed in the frame that suspended it
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Sequence(Handle h) : handle(h) {}
    Handle handle;
};

// What a sequence can wait on.
struct SequenceAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
SequenceAwaiter NextFrame();
SequenceAwaiter WaitSeconds(double seconds);          // scaled game time: stops while the time scale is 0
SequenceAwaiter WaitSecondsRealtime(double seconds);  // real time, unaffected by the time scale
SequenceAwaiter WaitUntil(std::function<bool()> condition);

// The commonest sequence: wait `seconds` of scaled game time, then act.
Sequence After(double seconds, std::function<void()> action);

// Stops a started sequence before it fires; harmless once it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    void Stop();
    bool IsRunning() const;
    uint64_t Id() const { return id; }

private:
    friend class SequenceScheduler;
    SequenceHandle(SequenceScheduler* s, uint64_t i) : scheduler(s), id(i) {}
    SequenceScheduler* scheduler = nullptr;
    uint64_t id = 0;
};

}  // namespace engine

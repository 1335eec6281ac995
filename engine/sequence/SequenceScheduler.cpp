/*
 * Runs coroutines step by step against a clock supplied through SetClock. Start runs a sequence up
 * to its first wait; the awaiter stores that wait in the promise, and ResumeDue later resumes
 * those whose wait is over. Stopping only marks an entry, and Sweep destroys the coroutine once no
 * step is running.
 */
#include "engine/sequence/SequenceScheduler.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
SequenceScheduler* current = nullptr;
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown to get at its type. After logging, the coroutine goes on to its final
        // suspension, so RunStep sees it as done and one failing sequence does not end the loop.
        throw;
    } catch (const std::exception& e) {
        Log::Error("sequence failed: {}", e.what());
    } catch (...) {
        Log::Error("sequence failed");
    }
}

void SequenceAwaiter::await_suspend(Sequence::Handle h) {
    SequenceScheduler* s = SequenceScheduler::Current();
    wait.issuedFrame = s ? s->Frame() : 0;
    // Turns a duration into a point in time: WaitSeconds(0.5) issued at scaled time 10 is due at
    // 10.5.
    if (s && wait.kind == SequenceWait::Kind::Scaled) wait.until += s->ScaledNow();
    if (s && wait.kind == SequenceWait::Kind::Real) wait.until += s->RealNow();
    h.promise().wait = std::move(wait);
}

SequenceAwaiter NextFrame() { return {SequenceWait{SequenceWait::Kind::Frame}}; }
SequenceAwaiter WaitSeconds(double seconds) { return {SequenceWait{SequenceWait::Kind::Scaled, seconds}}; }
SequenceAwaiter WaitSecondsRealtime(double seconds) { return {SequenceWait{SequenceWait::Kind::Real, seconds}}; }
SequenceAwaiter WaitUntil(std::function<bool()> condition) {
    return {SequenceWait{SequenceWait::Kind::Until, 0, std::move(condition)}};
}

// Both parameters are taken by value and so live in the coroutine frame until the action has run.
Sequence After(double seconds, std::function<void()> action) {
    co_await WaitSeconds(seconds);
    if (action) action();
}

void SequenceHandle::Stop() {
    if (scheduler) scheduler->Stop(id);
}
bool SequenceHandle::IsRunning() const { return scheduler && scheduler->IsRunning(id); }

SequenceScheduler::SequenceScheduler() : previous(current) { current = this; }
SequenceScheduler::~SequenceScheduler() {
    StopAll();
    Sweep();
    if (current == this) current = previous;
}

SequenceScheduler* SequenceScheduler::Current() { return current; }

void SequenceScheduler::SetClock(uint64_t f, double scaled, double real) {
    frame = f;
    scaledNow = scaled;
    realNow = real;
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, const void* owner) {
    // From here the entry owns the coroutine, and Sweep is what destroys it.
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    const uint64_t id = nextId++;
    entries.push_back(Entry{id, owner, h});
    RunStep(entries.back());
    Sweep();
    return SequenceHandle(this, id);
}

void SequenceScheduler::RunStep(Entry& e) {
    // The vector may grow while the body runs (a sequence starting another), so work on the id.
    const uint64_t id = e.id;
    Sequence::Handle h = e.handle;
    // Waits issued in the body read the clock of the current scheduler, so it must be this one
    // during the step; nested steps restore the outer one.
    SequenceScheduler* saved = current;
    current = this;
    ++depth;
    h.resume();
    --depth;
    current = saved;
    if (h.done()) {
        for (auto& x : entries)
            if (x.id == id) x.stopped = true;
    }
}

void SequenceScheduler::Stop(uint64_t id) {
    for (auto& e : entries)
        if (e.id == id) e.stopped = true;
    Sweep();
}

bool SequenceScheduler::IsRunning(uint64_t id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

// A sequence that is running at this moment continues to its next suspension and is not resumed
// after that.
void SequenceScheduler::StopOwner(const void* owner) {
    for (auto& e : entries)
        if (e.owner == owner) e.stopped = true;
    Sweep();
}

void SequenceScheduler::StopAll() {
    for (auto& e : entries) e.stopped = true;
    Sweep();
}

bool SequenceScheduler::IsDue(const SequenceWait& w) const {
    // A wait issued in frame 7 is first checked in frame 8, so even WaitSeconds(0) skips a frame.
    if (w.issuedFrame >= frame) return false;
    switch (w.kind) {
        case SequenceWait::Kind::Frame: return true;
        case SequenceWait::Kind::Scaled: return scaledNow >= w.until;
        case SequenceWait::Kind::Real: return realNow >= w.until;
        // An empty condition counts as met.
        case SequenceWait::Kind::Until: return !w.condition || w.condition();
    }
    return true;
}

void SequenceScheduler::ResumeDue() {
    // Only sequences that existed when the pass began; ones started during it wait for the next frame.
    std::vector<uint64_t> ids;
    ids.reserve(entries.size());
    for (const auto& e : entries) ids.push_back(e.id);
    for (uint64_t id : ids) {
        // Looked up again by id each time, since a step that starts another sequence can
        // reallocate the vector.
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end() || it->stopped) continue;
        if (!IsDue(it->handle.promise().wait)) continue;
        RunStep(*it);
    }
    Sweep();
}

void SequenceScheduler::Sweep() {
    if (depth > 0) return;  // never destroy a frame that is still on the stack
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->stopped) {
            Sequence::Handle h = it->handle;
            it = entries.erase(it);
            // Destroys the locals still alive at the suspension point; the code after the wait
            // does not run.
            h.destroy();
        } else {
            ++it;
        }
    }
}

}  // namespace engine

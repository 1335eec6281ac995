#pragma once
// Runs timed sequences once per frame for their owners (components, or the shared host for services).
#include "engine/sequence/Sequence.h"

#include <vector>

namespace engine {

class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // The scheduler the current awaiters report to (the loop's).
    static SequenceScheduler* Current();

    // Runs the sequence at once up to its first wait. owner: the component it dies with (nullptr: the shared host).
    SequenceHandle Start(Sequence sequence, const void* owner);
    void Stop(uint64_t id);
    bool IsRunning(uint64_t id) const;
    void StopOwner(const void* owner);
    void StopAll();

    // Clock of the current frame, set by the loop before any hook runs.
    void SetClock(uint64_t frame, double scaledNow, double realNow);
    uint64_t Frame() const { return frame; }
    double ScaledNow() const { return scaledNow; }
    double RealNow() const { return realNow; }

    // Resumes every sequence whose wait is over.
    void ResumeDue();
    size_t Count() const { return entries.size(); }

private:
    struct Entry {
        uint64_t id;
        const void* owner;
        Sequence::Handle handle;
        bool stopped = false;
    };
    bool IsDue(const SequenceWait& w) const;
    void RunStep(Entry& e);
    void Sweep();

    std::vector<Entry> entries;
    uint64_t nextId = 1;
    uint64_t frame = 0;
    double scaledNow = 0;
    double realNow = 0;
    int depth = 0;  // > 0 while a sequence body runs; finished ones are swept afterwards
    SequenceScheduler* previous = nullptr;
};

}  // namespace engine

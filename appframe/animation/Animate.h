#pragma once
// Timed animation drivers: a sequence that reports elapsed seconds and progress 0..1 every frame until done.
//   StartSequence(Animate::DoRealTime(0.3f, [this](float, float p) { group->alpha = p; }));
#include "engine/sequence/Sequence.h"

#include <functional>

struct Animate {
    using Callback = std::function<void(float elapsed, float progress)>;

    // Over `allTime` seconds of real time, unaffected by the time scale.
    static engine::Sequence DoRealTime(float allTime, Callback func);
    // Over `allTime` seconds of real or game time; the last call reports progress 1 (0 when allTime is 0).
    static engine::Sequence InternalDo(float allTime, Callback func, bool unscaledDeltaTime);
};

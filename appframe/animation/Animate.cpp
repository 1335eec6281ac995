/*
 * Sums frame times, beginning one frame after the sequence starts, and hands each sum to the
 * callback.
 */
#include "appframe/animation/Animate.h"

#include "engine/time/Time.h"

#include <algorithm>

engine::Sequence Animate::DoRealTime(float allTime, Callback func) {
    return InternalDo(allTime, std::move(func), true);
}

engine::Sequence Animate::InternalDo(float allTime, Callback func, bool unscaledDeltaTime) {
    float t = 0;
    co_await engine::NextFrame();
    while (true) {
        t += unscaledDeltaTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        // Only progress is clamped: with allTime 1 and two frames of 0.6, the last call gets about
        // 1.2 seconds and progress 1.
        const float p = allTime > 0 ? std::clamp(t / allTime, 0.0f, 1.0f) : 0.0f;
        if (func) func(t, p);
        if (t >= allTime) co_return;
        co_await engine::NextFrame();
    }
}

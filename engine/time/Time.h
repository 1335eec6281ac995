#pragma once
// Scaled game time and real time of the running loop, as components read them.
#include <cstdint>

namespace engine {

// The loop's clock; one is current at a time (the running loop's).
struct Clock {
    static constexpr double FIXED_STEP = 0.02;        // seconds of scaled time per fixed step
    static constexpr double MAX_FRAME_TIME = 1.0 / 3; // longer frames count as this much game time

    double timeScale = 1;         // 0 stops game time, fixed steps and scaled waits
    double deltaTime = 0;         // scaled seconds of this frame
    double unscaledDeltaTime = 0; // real seconds of this frame
    double time = 0;              // scaled seconds since start
    double realtime = 0;          // real seconds since start
    uint64_t frameCount = 0;
    bool inFixedStep = false;     // inside a fixed step, delta time reads as the fixed step

    static Clock*& Current();
};

struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return static_cast<float>(Clock::FIXED_STEP); }
    static float TimeSinceStart();
    static float RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
};

}  // namespace engine

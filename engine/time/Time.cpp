/*
 * Static time reads that go through one switchable clock pointer and narrow its doubles to float.
 * The pointer starts at a file-local clock, so reads work before a loop installs its own.
 */
#include "engine/time/Time.h"

namespace engine {
namespace {
Clock fallback;
}

// Returns the pointer itself by reference, so assigning to the result switches the clock.
Clock*& Clock::Current() {
    static Clock* current = &fallback;
    return current;
}

float Time::DeltaTime() {
    const Clock& c = *Clock::Current();
    return static_cast<float>(c.inFixedStep ? Clock::FIXED_STEP : c.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(Clock::Current()->unscaledDeltaTime); }
float Time::TimeSinceStart() { return static_cast<float>(Clock::Current()->time); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Clock::Current()->realtime); }
float Time::TimeScale() { return static_cast<float>(Clock::Current()->timeScale); }
void Time::SetTimeScale(float scale) { Clock::Current()->timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return Clock::Current()->frameCount; }

}  // namespace engine

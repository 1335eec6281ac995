#pragma once
// Whether this build does background work on threads of its own, or as jobs of the main thread between frames (the
// browser, where a page inside a portal's frame gets no shared memory). Set by the build option HH_THREADS: on
// natively, off for the web. Without threads the workers keep the lockstep order, so a headless script gives the
// same log and store either way.
namespace engine {

struct Threads {
#if !defined(HH_THREADS) || HH_THREADS
    static constexpr bool ON = true;
#else
    static constexpr bool ON = false;
#endif
    // Rasterised pictures are kept on disk between runs only where a writer thread can store them while the
    // frames go on; without one they are kept in memory for the run.
    static constexpr bool PICTURE_DISK_CACHE = ON;
    // Whether the main thread may wait for outside work inside a frame. A browser page may not: what it waits for
    // (a fetch's answer) arrives only once the frame has returned to the page.
#ifdef __EMSCRIPTEN__
    static constexpr bool MAY_BLOCK = false;
#else
    static constexpr bool MAY_BLOCK = true;
#endif
};

}  // namespace engine

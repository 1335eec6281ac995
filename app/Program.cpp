#include "app/Program.h"

#include "app/run/FrameLoop.h"
#include "app/run/ProgramSetup.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// One line at exit for --stats: how much game ran, how fast against the wall clock, and the memory peak.
void PrintStats(uint64_t frames, double gameSeconds, std::chrono::steady_clock::time_point start) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts it in KiB
    std::printf("stats: frames %llu, game %.2f s, wall %.3f s, ratio %.1f, peak %.1f MiB\n",
                static_cast<unsigned long long>(frames), gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0,
                peakMiB);
    std::fflush(stdout);
}

// A whole run: its set-up, then its frame loop, ended by End.
struct Run {
    std::chrono::steady_clock::time_point start;
    std::unique_ptr<ProgramSetup> setup;
    std::unique_ptr<FrameLoop> loop;

    // The exit code; the services end here, before the stats line.
    int End() {
        const int code = loop->Finish();
        const bool started = loop->Started();
        const uint64_t frames = loop->FramesRun();
        const double seconds = loop->GameSeconds();
        loop.reset();
        if (setup->options.stats && started) PrintStats(frames, seconds, start);
        setup.reset();
        return code;
    }
};

// Null with the line printed and `exitCode` set when the set-up is broken.
std::unique_ptr<Run> Begin(const Options& options, std::optional<std::string> scriptText, int& exitCode) {
    auto run = std::make_unique<Run>();
    run->start = std::chrono::steady_clock::now();
    std::string error;
    run->setup = ProgramSetup::Make(options, std::move(scriptText), error, exitCode);
    if (!run->setup) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    run->loop = std::make_unique<FrameLoop>(*run->setup);
    return run;
}

#ifdef __EMSCRIPTEN__
// The page's frame callback: one step per animation frame; at the end the loop stops and the program exits with
// its code, which the page sees as a native exit's.
void StepInBrowser(void* arg) {
    auto* run = static_cast<Run*>(arg);
    if (run->loop->Step()) return;
    emscripten_cancel_main_loop();
    const int code = run->End();
    delete run;
    emscripten_force_exit(code);
}
#endif

}  // namespace

int RunProgram(const Options& options, std::optional<std::string> scriptText) {
    int exitCode = 0;
    std::unique_ptr<Run> run = Begin(options, std::move(scriptText), exitCode);
    if (!run) return exitCode;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: main returns at once and the page calls a step before each repaint.
    emscripten_set_main_loop_arg(StepInBrowser, run.release(), 0, false);
    return 0;
#else
    while (run->loop->Step()) {
    }
    return run->End();
#endif
}

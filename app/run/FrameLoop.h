#pragma once
// The running program: the platform services, the engine, the stand-in SDKs, the window (or the headless surface)
// and the script host, made in that order from a finished set-up, and one frame of the game as a step. Natively
// the program calls Step until it answers false; in the browser the page calls it once per animation frame, so
// nothing ever blocks between frames. Ending (Finish, or the destructor) shuts the engine down before the services
// it calls go away.
#include "app/run/ProgramSetup.h"

#include <cstdint>
#include <memory>

class FrameLoop {
public:
    // Loads the first scene; when the window cannot be opened or the scene fails, Step answers false at once.
    explicit FrameLoop(ProgramSetup& setup);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // One frame: window events, the script's next commands, the engine's frame, then the picture on screen.
    // False once the run is over (the frame limit, the script's end or failure, a quit, a closed window, a broken
    // scene); Step does nothing after that.
    bool Step();
    // Shuts the engine down (once); the process exit code.
    int Finish();

    // Whether the services came up: false when no window (or surface) could be made.
    bool Started() const;
    uint64_t FramesRun() const;
    double GameSeconds() const;  // real time the game ran, as its clock counted it

private:
    struct Parts;
    ProgramSetup& setup;
    std::unique_ptr<Parts> parts;
    int exitCode = 0;
    bool ended = false;
    bool finished = false;
    int64_t frame = 0;
    uint64_t lastTicks = 0;
    uint64_t framesRun = 0;
    double gameSeconds = 0;
};

#pragma once
// The desktop's fullscreen switch: F11 (Alt+Enter arrives as F11) flips the window between a window and the whole
// desktop while playing. The choice is kept in the data folder and is where the next start begins; --fullscreen
// starts on the whole desktop whatever was kept.
#include "engine/platform/DataFolder.h"

#include <functional>

class FullscreenSwitch {
public:
    static constexpr const char* FILE_NAME = "fullscreen";  // "1" fullscreen, "0" a window

    explicit FullscreenSwitch(const engine::DataFolder& folder) : folder(folder) {}

    // Where a start begins: the command line's --fullscreen, else the kept choice, else a window.
    bool AtStart(bool asked) const;
    // Once a frame, before it runs: on F11 flips the window through `apply`, keeps the choice and logs it.
    void Poll(bool current, const std::function<void(bool)>& apply) const;

private:
    const engine::DataFolder& folder;
};

#pragma once
// What every fuzz target sets up once: no window or audio device, no log output (inputs are mostly broken on
// purpose, and printing every complaint would slow fuzzing to a crawl), and a scratch folder of this process.
#include "engine/log/Log.h"

#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline void Prepare() {
    static const bool done = [] {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetQuiet(true);
        return true;
    }();
    (void)done;
}

// A folder of its own for this process (parallel fuzzing jobs never share one), emptied on first use. It lives in
// memory where the system offers that, since targets that write files would otherwise wait on the disk.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm/hollowhouse-fuzz")
                                               : std::filesystem::temp_directory_path() / "hollowhouse-fuzz";
        const std::filesystem::path f = base / std::to_string(getpid());
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        return f;
    }();
    return folder;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // Tests never open a window or an audio device.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nor do they touch the user's caches: every test process, and every program it runs, keeps its pictures in
    // a fresh folder of its own, which goes with the process.
    std::string cache = (std::filesystem::temp_directory_path() / "hh-test-cache-XXXXXX").string();
    const bool made = mkdtemp(cache.data()) != nullptr;
    if (made) setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    if (made) std::filesystem::remove_all(cache, ec);
    return rc;
}

#pragma once
// The sound mixer library (SDL_mixer), read when a device first opens: runs without sound (headless, tests, a
// machine without audio) never load it nor the libraries it brings along (synthesisers, decoders, sound servers).
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct Mixer {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;

    // The library's functions, read once; nullptr with the reason when the library or one of them is missing.
    static const Mixer* Get(std::string* error);
};

}  // namespace engine

// The page's mixer: SDL_mixer is linked into the module (a page loads no libraries at run time), so its functions
// are bound directly; the device still opens only when a sound first plays. Only browser builds compile this
// file's body (engine/audio/Mixer.cpp's is the native one).
#ifdef __EMSCRIPTEN__
#include "engine/audio/Mixer.h"

namespace engine {

const Mixer* Mixer::Get(std::string*) {
    static const Mixer linked{
        .OpenAudio = &Mix_OpenAudio,
        .CloseAudio = &Mix_CloseAudio,
        .AllocateChannels = &Mix_AllocateChannels,
        .QuickLoad_RAW = &Mix_QuickLoad_RAW,
        .LoadWAV_RW = &Mix_LoadWAV_RW,
        .FreeChunk = &Mix_FreeChunk,
        .PlayChannelTimed = &Mix_PlayChannelTimed,
        .HaltChannel = &Mix_HaltChannel,
        .Playing = &Mix_Playing,
        .Volume = &Mix_Volume,
        .Pause = &Mix_Pause,
        .Resume = &Mix_Resume,
        .GetChunk = &Mix_GetChunk,
    };
    return &linked;
}

}  // namespace engine
#endif

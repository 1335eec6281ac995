// Native builds open SDL_mixer as a library at run time; a page links it in (MixerBrowser.cpp).
#ifndef __EMSCRIPTEN__
#include "engine/audio/Mixer.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

// The versioned name is the one the runtime package installs; the bare .so usually comes with
// development files.
constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

}  // namespace

const Mixer* Mixer::Get(std::string* error) {
    // Declared before `loaded`, so it is constructed by the time the lambda below assigns to it.
    static std::string why;
    // The lambda runs on the first call only, and a failure is remembered like a success: later
    // calls get nullptr and the same reason without trying the library again.
    static const Mixer* loaded = []() -> const Mixer* {
        SharedLibrary library(LIBRARY);
        // Static because its address is handed out and must outlast the lambda.
        static Mixer m;
        library
            .Find("Mix_OpenAudio", m.OpenAudio)
            .Find("Mix_CloseAudio", m.CloseAudio)
            .Find("Mix_AllocateChannels", m.AllocateChannels)
            .Find("Mix_QuickLoad_RAW", m.QuickLoad_RAW)
            .Find("Mix_LoadWAV_RW", m.LoadWAV_RW)
            .Find("Mix_FreeChunk", m.FreeChunk)
            .Find("Mix_PlayChannelTimed", m.PlayChannelTimed)
            .Find("Mix_HaltChannel", m.HaltChannel)
            .Find("Mix_Playing", m.Playing)
            .Find("Mix_Volume", m.Volume)
            .Find("Mix_Pause", m.Pause)
            .Find("Mix_Resume", m.Resume)
            .Find("Mix_GetChunk", m.GetChunk);
        why = library.Error();
        return library.Ok() ? &m : nullptr;
    }();
    if (!loaded && error) *error = why;
    return loaded;
}

}  // namespace engine
#endif

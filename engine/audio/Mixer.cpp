#include "engine/audio/Mixer.h"

#include <dlfcn.h>

namespace engine {
namespace {

constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

template <typename F>
bool Find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out && error.empty()) error = std::string(LIBRARY) + " has no " + name;
    return out != nullptr;
}

}  // namespace

const Mixer* Mixer::Get(std::string* error) {
    static std::string why;
    static const Mixer* loaded = [] () -> const Mixer* {
        void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* reason = dlerror();
            why = reason ? reason : std::string("cannot load ") + LIBRARY;
            return nullptr;
        }
        static Mixer m;
        bool ok = Find(library, "Mix_OpenAudio", m.OpenAudio, why);
        ok = Find(library, "Mix_CloseAudio", m.CloseAudio, why) && ok;
        ok = Find(library, "Mix_AllocateChannels", m.AllocateChannels, why) && ok;
        ok = Find(library, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, why) && ok;
        ok = Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, why) && ok;
        ok = Find(library, "Mix_FreeChunk", m.FreeChunk, why) && ok;
        ok = Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, why) && ok;
        ok = Find(library, "Mix_HaltChannel", m.HaltChannel, why) && ok;
        ok = Find(library, "Mix_Playing", m.Playing, why) && ok;
        ok = Find(library, "Mix_Volume", m.Volume, why) && ok;
        ok = Find(library, "Mix_Pause", m.Pause, why) && ok;
        ok = Find(library, "Mix_Resume", m.Resume, why) && ok;
        ok = Find(library, "Mix_GetChunk", m.GetChunk, why) && ok;
        return ok ? &m : nullptr;  // the library stays loaded for the rest of the run
    }();
    if (!loaded && error) *error = why;
    return loaded;
}

}  // namespace engine

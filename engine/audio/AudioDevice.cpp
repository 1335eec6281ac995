#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <set>

namespace engine {
namespace {

struct DeviceState {
    bool open = false;
    bool sdlAudio = false;
    std::array<const AudioSource*, AudioDevice::SOUND_CHANNELS> owners{};
    std::set<AudioClip*> clipsWithChunks;
};

DeviceState& State() {
    static DeviceState s;
    return s;
}

bool Owned(int channel, const AudioSource& source) {
    return channel >= 0 && channel < AudioDevice::SOUND_CHANNELS && State().owners[static_cast<size_t>(channel)] == &source;
}

}  // namespace

bool AudioDevice::Open(std::string* error) {
    auto& s = State();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, CHANNELS, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(SOUND_CHANNELS);
    s.open = true;
    s.owners.fill(nullptr);
    return true;
}

void AudioDevice::Close() {
    auto& s = State();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    for (AudioClip* c : s.clipsWithChunks) {
        Mix_FreeChunk(c->chunk);
        c->chunk = nullptr;
    }
    s.clipsWithChunks.clear();
    s.owners.fill(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

bool AudioDevice::IsOpen() { return State().open; }

int AudioDevice::Play(AudioSource& source, AudioClip& clip, bool loop) {
    auto& s = State();
    if (!s.open) return -1;
    if (!clip.chunk) {
        if (!clip.Pcm().empty()) {
            clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                           static_cast<Uint32>(clip.pcm.size() * sizeof(int16_t)));
        } else if (!clip.file.empty()) {
            clip.chunk = Mix_LoadWAV(clip.file.c_str());
            if (clip.chunk && clip.duration <= 0)
                clip.duration = static_cast<float>(clip.chunk->alen) / (SAMPLE_RATE * CHANNELS * sizeof(int16_t));
        }
        if (!clip.chunk) return -1;
        s.clipsWithChunks.insert(&clip);
    }
    const int channel = Mix_PlayChannel(-1, clip.chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= SOUND_CHANNELS) return -1;
    s.owners[static_cast<size_t>(channel)] = &source;
    if (Audio::Paused()) {
        if (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(channel);
    }
    return channel;
}

bool AudioDevice::IsPlaying(int channel, const AudioSource& source) {
    return State().open && Owned(channel, source) && Mix_Playing(channel);
}

void AudioDevice::Stop(int channel, const AudioSource& source) {
    if (!State().open || !Owned(channel, source)) return;
    Mix_HaltChannel(channel);
    State().owners[static_cast<size_t>(channel)] = nullptr;
}

void AudioDevice::SetVolume(int channel, const AudioSource& source, float volume) {
    if (!State().open || !Owned(channel, source)) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::SetPaused(bool paused) {
    if (!State().open) return;
    if (paused) {
        // The mixer marks a pause with the tick count, and a count of 0 reads as "not paused".
        if (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void AudioDevice::Forget(AudioClip& clip) {
    auto& s = State();
    if (!clip.chunk) return;
    if (s.open) {
        for (int ch = 0; ch < SOUND_CHANNELS; ++ch)
            if (Mix_GetChunk(ch) == clip.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(clip.chunk);
    }
    clip.chunk = nullptr;
    s.clipsWithChunks.erase(&clip);
}

}  // namespace engine

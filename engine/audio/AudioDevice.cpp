/*
 * Plays clips on the mixer's channels and remembers which source started each one. A channel
 * number alone proves nothing, because the mixer reuses channels, so calls for a source check the
 * owner first. A clip's chunk is made on its first play and shared by later ones, until the clip
 * is forgotten or the device closes. All state sits in one static object without a lock.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <set>

namespace engine {
namespace {

struct DeviceState {
    bool open = false;
    const Mixer* mix = nullptr;  // while open
    bool sdlAudio = false;
    // Compared by address only. An entry outlives its finished sound until the channel is reused
    // or stopped.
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
    const Mixer* mix = Mixer::Get(error);
    if (!mix) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (mix->OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, CHANNELS, 1024) != 0) {
        if (error) *error = SDL_GetError();
        // Undoes the start of the subsystem above, so a failed Open leaves nothing running and can
        // be tried again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->AllocateChannels(SOUND_CHANNELS);
    s.mix = mix;
    s.open = true;
    s.owners.fill(nullptr);
    return true;
}

void AudioDevice::Close() {
    auto& s = State();
    if (!s.open) return;
    // Channels fall silent before their chunks are freed. Each clip's pointer is then cleared, so
    // the clip builds a new chunk if the device is opened again.
    s.mix->HaltChannel(-1);
    for (AudioClip* c : s.clipsWithChunks) {
        s.mix->FreeChunk(c->chunk);
        c->chunk = nullptr;
    }
    s.clipsWithChunks.clear();
    s.owners.fill(nullptr);
    s.mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

bool AudioDevice::IsOpen() { return State().open; }

int AudioDevice::Play(AudioSource& source, AudioClip& clip, bool loop) {
    auto& s = State();
    if (!s.open) return -1;
    if (!clip.chunk) {
        if (!clip.Pcm().empty()) {
            // The chunk points into clip.pcm without copying it, so the samples must not move or
            // be resized while the chunk exists. Pcm() in the test above has already synthesised a
            // recipe's samples.
            clip.chunk = s.mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                           static_cast<Uint32>(clip.pcm.size() * sizeof(int16_t)));
        } else if (!clip.file.empty()) {
            clip.chunk = s.mix->LoadWAV_RW(SDL_RWFromFile(clip.file.c_str(), "rb"), 1);
            // The loaded chunk is in the device's format, 44100 * 2 * 2 = 176400 bytes a second,
            // so 352800 bytes last 2 seconds.
            if (clip.chunk && clip.duration <= 0)
                clip.duration = static_cast<float>(clip.chunk->alen) / (SAMPLE_RATE * CHANNELS * sizeof(int16_t));
        }
        if (!clip.chunk) return -1;
        s.clipsWithChunks.insert(&clip);
    }
    // The first -1 asks for a free channel and fails when all are busy; the loop count is -1 for
    // endless or 0 for once; the last -1 sets no time limit.
    const int channel = s.mix->PlayChannelTimed(-1, clip.chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= SOUND_CHANNELS) return -1;
    s.owners[static_cast<size_t>(channel)] = &source;
    // A pause reaches only the channels playing at that moment, so a sound started during one is
    // paused by itself.
    if (Audio::Paused()) {
        if (SDL_GetTicks() == 0) SDL_Delay(1);
        s.mix->Pause(channel);
    }
    return channel;
}

// A paused channel still counts as playing.
bool AudioDevice::IsPlaying(int channel, const AudioSource& source) {
    return State().open && Owned(channel, source) && State().mix->Playing(channel);
}

void AudioDevice::Stop(int channel, const AudioSource& source) {
    if (!State().open || !Owned(channel, source)) return;
    State().mix->HaltChannel(channel);
    State().owners[static_cast<size_t>(channel)] = nullptr;
}

void AudioDevice::SetVolume(int channel, const AudioSource& source, float volume) {
    if (!State().open || !Owned(channel, source)) return;
    // A volume of 0.5 gives 64 of the mixer's 128; values outside 0..1 are clamped.
    State().mix->Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::SetPaused(bool paused) {
    if (!State().open) return;
    if (paused) {
        // The mixer marks a pause with the tick count, and a count of 0 reads as "not paused".
        if (SDL_GetTicks() == 0) SDL_Delay(1);
        State().mix->Pause(-1);
    } else {
        State().mix->Resume(-1);
    }
}

void AudioDevice::Forget(AudioClip& clip) {
    auto& s = State();
    // A clip without a chunk isn't in the set either. Close clears the pointers, so this also
    // covers a closed device.
    if (!clip.chunk) return;
    if (s.open) {
        // Several sources may be playing this one clip, so every channel is checked before the
        // chunk is freed.
        for (int ch = 0; ch < SOUND_CHANNELS; ++ch)
            if (s.mix->GetChunk(ch) == clip.chunk) s.mix->HaltChannel(ch);
        s.mix->FreeChunk(clip.chunk);
    }
    clip.chunk = nullptr;
    s.clipsWithChunks.erase(&clip);
}

}  // namespace engine

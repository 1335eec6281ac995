/*
 * Loads sound clips and plays them, either on the device or, without one, by only counting time.
 * AudioClip::Get finds a file by name and readies its samples or recipe, and AudioSource::Play
 * asks the device for a channel. A source is in one of three states: on a channel, silently
 * playing, or stopped. Update must run each frame, since it applies the volume, ends silent sounds
 * and moves silent loops to a device that has opened. The pause flag is shared by all sources.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

HH_COMPONENT(AudioSource, Field("clip", &AudioSource::clip), Field("volume", &AudioSource::volume),
             Field("loop", &AudioSource::loop), Field("playOnActivate", &AudioSource::playOnActivate));

namespace {

// Kept beside the device's own pause because silent sources have no channel to pause: Update reads
// this to hold their clock still.
bool paused = false;

bool LoadRecipe(AudioClip& clip, const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto recipe = SoundRecipe::Parse(text.str(), &error);
    if (!recipe) {
        Log::Error("sound recipe \"{}\" is broken: {}", clip.path, error);
        return false;
    }
    // The length is known without synthesising, so a source with no device can time the clip while
    // its samples stay unmade until Pcm() is called.
    clip.duration = recipe->duration;
    clip.recipe = std::make_unique<const SoundRecipe>(std::move(*recipe));
    return true;
}

bool LoadWav(AudioClip& clip, const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) {
        Log::Error("sound \"{}\" cannot be read: {}", clip.path, SDL_GetError());
        return false;
    }
    // Brings any WAV layout to the device's: 16-bit samples in the machine's byte order,
    // interleaved stereo, 44100 Hz.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, AudioDevice::CHANNELS,
                          AudioDevice::SAMPLE_RATE) < 0) {
        SDL_FreeWAV(buf);
        Log::Error("sound \"{}\" has an unusable format: {}", clip.path, SDL_GetError());
        return false;
    }
    // SDL converts in place and may need len_mult times the input on the way, so the buffer is
    // that big from the start; a plain copy needs at least the input's size.
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    // len_cvt is filled in by the conversion only; when none was needed the input length stands.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
    clip.pcm.resize(bytes / sizeof(int16_t));
    std::memcpy(clip.pcm.data(), work.data(), clip.pcm.size() * sizeof(int16_t));
    // Samples of both channels are counted, so the divisor is rate times channels: 88200 samples /
    // (44100 * 2) = 1 second.
    clip.duration = static_cast<float>(clip.pcm.size()) / (AudioDevice::SAMPLE_RATE * AudioDevice::CHANNELS);
    return true;
}

}  // namespace

// Defined here, where SoundRecipe is a complete type, because the header only declares it and
// destroying the recipe pointer needs its definition.
AudioClip::~AudioClip() { AudioDevice::Forget(*this); }

const std::vector<int16_t>& AudioClip::Pcm() {
    if (!recipe) return pcm;
    const std::vector<float> mono = recipe->Synthesise(AudioDevice::SAMPLE_RATE);
    pcm.resize(mono.size() * AudioDevice::CHANNELS);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Scales by 32767 so that 1 and -1 both fit 16 bits, then writes the same value to both
        // channels; 0.5 becomes 16384.
        const auto v = static_cast<int16_t>(std::lround(mono[i] * 32767.0f));
        for (int c = 0; c < AudioDevice::CHANNELS; ++c) pcm[i * AudioDevice::CHANNELS + static_cast<size_t>(c)] = v;
    }
    // Dropping the recipe marks the clip as synthesised: the next call returns the stored samples
    // at once.
    recipe.reset();
    return pcm;
}

std::shared_ptr<AudioClip> AudioClip::Get(const std::string& requested) {
    // Shared while something holds them: a clip no scene uses any more goes with its samples (the menu's music is
    // megabytes), and is read again when a scene asks for it.
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    // Keyed by the name as asked, not by the file found, so "click" and "click.yaml" are separate
    // entries with separate clips. An expired entry falls through and is replaced below.
    if (auto it = cache.find(requested); it != cache.end())
        if (auto held = it->second.lock()) return held;
    namespace fs = std::filesystem;
    std::string found;
    if (fs::path(requested).has_extension() && fs::exists(Assets::PathOf(requested))) found = requested;
    // The first match wins: with both click.yaml and click.wav present, "click" is the recipe.
    for (const char* ext : {".yaml", ".wav", ".ogg"})
        if (found.empty() && fs::exists(Assets::PathOf(requested + ext))) found = requested + ext;
    if (found.empty()) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = found;
    const std::string file = Assets::PathOf(found);
    bool ok = true;
    if (found.ends_with(".yaml")) ok = LoadRecipe(*clip, file);
    else if (found.ends_with(".wav")) ok = LoadWav(*clip, file);
    else clip->file = file;  // decoded by the device when it first plays
    // A failed load is not cached, so the next request reads the file again.
    if (!ok) return nullptr;
    cache[requested] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::string& path, LoadContext& ctx, const YAML::Node& at) {
    auto clip = AudioClip::Get(path);
    if (!clip) ctx.Fail(at, "no usable sound \"" + path + "\" under assets/");
    return clip;
}

void AudioSource::Play() {
    ++playCount;
    // Gives up the old channel first, so restarting a source does not leave its earlier sound
    // running beside the new one.
    Stop();
    if (!clip) return;
    channel = AudioDevice::Play(*this, *clip, loop);
    if (channel >= 0) {
        AudioDevice::SetVolume(channel, *this, volume);
        return;
    }
    silentPlaying = true;
    silentElapsed = 0;
}

void AudioSource::Stop() {
    if (channel >= 0) AudioDevice::Stop(channel, *this);
    channel = -1;
    silentPlaying = false;
}

bool AudioSource::IsPlaying() const {
    // A channel number is kept after its sound has ended, so the device has to say whether it
    // still plays for this source.
    if (channel >= 0) return AudioDevice::IsPlaying(channel, *this);
    return silentPlaying;
}

void AudioSource::Update() {
    if (channel >= 0) {
        AudioDevice::SetVolume(channel, *this, volume);
        return;
    }
    if (!silentPlaying || Audio::Paused()) return;
    // A loop begun before the sound device opened (a browser page opens it at the player's first touch) is heard
    // from the moment it opens.
    if (loop && clip && AudioDevice::IsOpen()) {
        // Calls the device directly rather than Play(), so playCount stays as it was. If no
        // channel is given, the loop stays silent and tries again next frame.
        channel = AudioDevice::Play(*this, *clip, true);
        if (channel >= 0) {
            silentPlaying = false;
            AudioDevice::SetVolume(channel, *this, volume);
            return;
        }
    }
    silentElapsed += Time::DeltaTime();
    // A one-shot of 0.5 s with frames of 0.25 s ends on the second Update; a loop has no end here
    // and runs until Stop().
    if (!loop && clip && silentElapsed >= clip->duration) silentPlaying = false;
}

void AudioSource::OnEnable() {
    if (playOnActivate) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroyed() { Stop(); }

void Audio::SetPaused(bool p) {
    paused = p;
    AudioDevice::SetPaused(p);
}
bool Audio::Paused() { return paused; }

}  // namespace engine

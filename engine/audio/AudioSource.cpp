#include "engine/audio/AudioSource.h"

#include "engine/core/Assets.h"
#include "engine/scene/ComponentRegistry.h"

#include <filesystem>
#include <map>

namespace engine {

HH_COMPONENT(AudioSource, Field("clip", &AudioSource::clip), Field("volume", &AudioSource::volume),
             Field("loop", &AudioSource::loop), Field("playOnAwake", &AudioSource::playOnAwake));

namespace {
bool paused = false;
}

std::shared_ptr<AudioClip> AudioClip::Get(const std::string& requested) {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    if (auto it = cache.find(requested); it != cache.end()) return it->second;
    namespace fs = std::filesystem;
    std::string found;
    if (fs::path(requested).has_extension() && fs::exists(Assets::PathOf(requested))) found = requested;
    for (const char* ext : {".yaml", ".wav", ".ogg"})
        if (found.empty() && fs::exists(Assets::PathOf(requested + ext))) found = requested + ext;
    if (found.empty()) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = found;
    cache[requested] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::string& path, LoadContext& ctx, const YAML::Node& at) {
    auto clip = AudioClip::Get(path);
    if (!clip) ctx.Fail(at, "no sound \"" + path + "\" under assets/");
    return clip;
}

void AudioSource::Play() { ++playCount; }
void AudioSource::Stop() {}
bool AudioSource::IsPlaying() const { return false; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void Audio::SetPaused(bool p) { paused = p; }
bool Audio::Paused() { return paused; }

}  // namespace engine

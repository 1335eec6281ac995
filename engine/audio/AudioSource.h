#pragma once
// Plays a sound clip at a volume, once or looping; silent when the machine has no audio device or runs headless.
#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct SoundRecipe;

// A sound: a recipe (assets/sounds/NAME.yaml) synthesised when it first plays on a device, or a WAV/OGG file.
struct AudioClip {
    std::string path;         // under assets/
    float duration = 0;       // seconds (an OGG file's is known once the device has read it)
    static std::shared_ptr<AudioClip> Get(const std::string& path);

    // PCM at the device's rate and layout; a recipe's is synthesised on the first call (a silent run never asks).
    const std::vector<int16_t>& Pcm();
    bool Synthesised() const { return !recipe; }

    // Device data: PCM (recipes once made, WAV), or the file the device reads (OGG).
    std::vector<int16_t> pcm;
    std::string file;
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<const SoundRecipe> recipe;  // parsed, not yet synthesised

    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
};

template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& path, LoadContext& ctx, const YAML::Node& at);
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;          // 0..1; applied every frame, so it fades a playing loop
    bool loop = false;
    bool playOnActivate = false;  // starts playing when the object is created or activated

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Times Play() was called, for tests and headless checks.
    int playCount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;
    void Update() override;

    // Playback handle of the audio backend.
    int channel = -1;
    // Without a device a source still "plays" for its clip's duration in game time; a loop goes on to the device
    // once one opens.
    bool silentPlaying = false;
    double silentElapsed = 0;  // seconds of game time since Play, while silent
};

// The global audio pause (all sources), used around full-screen ads.
struct Audio {
    static void SetPaused(bool paused);
    static bool Paused();
};

}  // namespace engine

#pragma once
// Plays a sound clip at a volume, once or looping; silent when the machine has no audio device or runs headless.
#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"

#include <memory>
#include <string>

namespace engine {

// A sound: synthesised at load from a recipe (assets/sounds/NAME.yaml) or read from a WAV/OGG file.
struct AudioClip {
    std::string path;         // under assets/
    float duration = 0;       // seconds
    static std::shared_ptr<AudioClip> Get(const std::string& path);
};

template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& path, LoadContext& ctx, const YAML::Node& at);
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;          // 0..1
    bool loop = false;
    bool playOnAwake = false;  // starts playing when the object is created or activated

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Times Play() was called, for tests and headless checks.
    int playCount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Playback handle of the audio backend.
    int channel = -1;
};

// The global audio pause (all sources), used around full-screen ads.
struct Audio {
    static void SetPaused(bool paused);
    static bool Paused();
};

}  // namespace engine

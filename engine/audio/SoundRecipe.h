#pragma once
// A sound written as a small recipe (assets/sounds/NAME.yaml): summed waveform layers with a pitch sweep and an
// attack/decay envelope, synthesised into PCM when the clip loads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundLayer {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    Wave wave = Wave::Sine;
    float freqStart = 440;   // Hz at the layer's start
    float freqEnd = 440;     // Hz when its envelope ends (linear sweep); ignored for noise
    float attack = 0.01f;    // seconds to full level
    float decay = 0.2f;      // seconds from full level to silence
    float gain = 1;          // 0..1
    float start = 0;         // seconds from the clip's start
};

struct SoundRecipe {
    float duration = 0.3f;   // seconds
    float volume = 1;        // 0..1, scales the sum
    std::vector<SoundLayer> layers;

    // Nothing with a message naming the field when the text is not a valid recipe.
    static std::optional<SoundRecipe> Parse(const std::string& yamlText, std::string* error);
    // Mono samples in -1..1 at `sampleRate`, duration * sampleRate of them.
    std::vector<float> Synthesise(int sampleRate) const;
};

}  // namespace engine

/*
 * Turns recipe text into samples in two steps: Parse checks the YAML and fills a SoundRecipe, and
 * Synthesise renders that recipe at the rate it is given. Parse stops at a field it rejects and
 * leaves a message, while absent fields keep the struct's defaults. Synthesise adds the layers one
 * after another into one buffer, then scales and clamps the sum. The same recipe and rate give the
 * same samples again, noise included, because the noise seeds start from a fixed value.
 */
#include "engine/audio/SoundRecipe.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// An absent field is no error: `out` keeps its default and the result is true.
bool ReadFloat(const YAML::Node& n, const char* name, float& out, std::string* error) {
    const YAML::Node v = n[name];
    if (!v) return true;
    try {
        out = v.as<float>();
        return true;
    } catch (const YAML::Exception&) {
        // YAML marks count lines from 0, hence the + 1.
        if (error) *error = std::string("\"") + name + "\" is not a number (line " + std::to_string(v.Mark().line + 1) + ")";
        return false;
    }
}

// Its own tiny generator, so sounds never disturb the game's seeded random stream.
struct NoiseSource {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, divided by 8388608 give 0 to just under 2, so the result
        // runs from -1 to just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

}  // namespace

std::optional<SoundRecipe> SoundRecipe::Parse(const std::string& text, std::string* error) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!root.IsMap()) {
        if (error) *error = "a recipe is a mapping with duration, volume and layers";
        return std::nullopt;
    }
    SoundRecipe r;
    if (!ReadFloat(root, "duration", r.duration, error) || !ReadFloat(root, "volume", r.volume, error)) return std::nullopt;
    // Written as !(duration > 0) so that NaN is refused too; exactly 600 passes.
    if (!(r.duration > 0) || r.duration > 600) {
        if (error) *error = "\"duration\" must be between 0 and 600 seconds";
        return std::nullopt;
    }
    const YAML::Node layers = root["layers"];
    if (!layers || !layers.IsSequence() || layers.size() == 0) {
        if (error) *error = "\"layers\" must be a non-empty list";
        return std::nullopt;
    }
    for (const auto& n : layers) {
        SoundLayer l;
        const std::string wave = n["wave"] ? n["wave"].as<std::string>() : "sine";
        if (wave == "sine") l.wave = SoundLayer::Wave::Sine;
        else if (wave == "square") l.wave = SoundLayer::Wave::Square;
        else if (wave == "saw") l.wave = SoundLayer::Wave::Saw;
        else if (wave == "triangle") l.wave = SoundLayer::Wave::Triangle;
        else if (wave == "noise") l.wave = SoundLayer::Wave::Noise;
        else {
            if (error) *error = "unknown wave \"" + wave + "\" (line " + std::to_string(n["wave"].Mark().line + 1) + ")";
            return std::nullopt;
        }
        if (const YAML::Node f = n["freq"]) {
            try {
                if (f.IsSequence() && f.size() == 2) {
                    l.freqStart = f[0].as<float>();
                    l.freqEnd = f[1].as<float>();
                } else {
                    // A list of any length but two also lands here, where the conversion throws
                    // and becomes the error below.
                    l.freqStart = l.freqEnd = f.as<float>();
                }
            } catch (const YAML::Exception&) {
                if (error) *error = "\"freq\" is [start, end] in Hz (line " + std::to_string(f.Mark().line + 1) + ")";
                return std::nullopt;
            }
        }
        if (!ReadFloat(n, "attack", l.attack, error) || !ReadFloat(n, "decay", l.decay, error) ||
            !ReadFloat(n, "gain", l.gain, error) || !ReadFloat(n, "start", l.start, error))
            return std::nullopt;
        l.attack = std::max(0.0f, l.attack);
        l.decay = std::max(0.0f, l.decay);
        r.layers.push_back(l);
    }
    return r;
}

std::vector<float> SoundRecipe::Synthesise(int rate) const {
    const size_t count = static_cast<size_t>(std::lround(duration * static_cast<float>(rate)));
    std::vector<float> out(count, 0.0f);
    const double dt = 1.0 / rate;
    uint32_t seed = 0x2545F491u;
    for (const auto& l : layers) {
        NoiseSource noise{seed};
        // Moves the seed on, so two noise layers in one recipe do not repeat the same samples.
        seed = seed * 747796405u + 2891336453u;
        const double life = l.attack + l.decay;
        // A negative start counts as 0; one past the clip's end leaves the loop below nothing to
        // do, so the layer is silent.
        const size_t first = static_cast<size_t>(std::max(0.0, std::floor(static_cast<double>(l.start) * rate)));
        double phase = 0;
        for (size_t i = first; i < count; ++i) {
            const double t = static_cast<double>(i - first) * dt;
            if (life > 0 && t > life) break;
            double env;
            if (t < l.attack) env = t / l.attack;
            else {
                // Exponential fall that still reaches silence exactly at the end of the decay.
                const double x = l.decay > 0 ? std::min(1.0, (t - l.attack) / l.decay) : 1.0;
                constexpr double K = 4.0;
                // Subtracting exp(-K) and dividing by the rest pins both ends: x = 0 gives 1, x =
                // 0.5 about 0.12 and x = 1 gives 0.
                env = (std::exp(-K * x) - std::exp(-K)) / (1 - std::exp(-K));
            }
            const double sweep = life > 0 ? t / life : 0;
            const double freq = l.freqStart + (l.freqEnd - l.freqStart) * sweep;
            double v;
            switch (l.wave) {
                case SoundLayer::Wave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
                case SoundLayer::Wave::Square: v = phase < 0.5 ? 1 : -1; break;
                case SoundLayer::Wave::Saw: v = 2 * phase - 1; break;
                // Rises from -1 at phase 0 to 1 at phase 0.5 and falls back.
                case SoundLayer::Wave::Triangle: v = 1 - 4 * std::abs(phase - 0.5); break;
                default: v = noise.Next(); break;
            }
            // The phase is summed sample by sample instead of taken as freq * t, so the wave stays
            // continuous while the pitch sweeps. Dropping whole turns keeps it within one cycle,
            // which the shapes above rely on.
            phase += freq * dt;
            phase -= std::floor(phase);
            out[i] += static_cast<float>(v * env * l.gain);
        }
    }
    // Clamped only after all layers are in: two that reach 0.8 together make 1.6, which comes out
    // as 1 at full volume.
    for (float& s : out) s = std::clamp(s * volume, -1.0f, 1.0f);
    return out;
}

}  // namespace engine

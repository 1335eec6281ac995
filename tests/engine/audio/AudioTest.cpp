/*
 * Takes sound from recipe text to mixer channel. YAML recipes are parsed and synthesised to float
 * samples, clips are fetched by name from the assets folder, and sources play those clips, first
 * with no output device and then through SDL_mixer. Without a device a source only counts game
 * time, so those tests step the engine in fixed frames and look at IsPlaying. The assets root, the
 * time scale, the global pause and the device are shared by the whole process, so a test that
 * changes one has to put it back.
 */
#include "engine/platform/TempDir.h"

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Assets.h"
#include "engine/scene/SceneLoader.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Largest absolute sample in [from, to). The end is clamped to the buffer and an empty range gives
// 0, so a check for silence means something only once the buffer's size has been asserted.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Upward zero crossings per second in [from, to).
double Frequency(const std::vector<float>& s, size_t from, size_t to, int rate) {
    // Counts only the steps from below zero to zero or above, one per cycle. Unlike Peak, this
    // does not clamp: to must lie within the buffer and beyond from.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    // 96 crossings in 800 samples at 8000 Hz give 96 * 8000 / 800 = 960 Hz, and one crossing more
    // or less moves the result by 10 Hz.
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

// A recipe that fails to parse is reported with its error and replaced by a default one. EXPECT is
// used because gtest's ASSERT macros return without a value and so do not compile in a function
// that returns something.
SoundRecipe Parsed(const std::string& text) {
    std::string error;
    auto r = SoundRecipe::Parse(text, &error);
    EXPECT_TRUE(r.has_value()) << error;
    return r.value_or(SoundRecipe{});
}

TEST(SoundRecipe, SynthesisesItsDurationWithEnvelopeSweepAndOffset) {
    const int rate = 8000;
    const auto r = Parsed(R"(
duration: 1.0
volume: 1.0
layers:
  - wave: sine
    freq: [1000, 500]
    attack: 0.0
    decay: 0.6
    gain: 0.8
    start: 0.2
)");
    const auto s = r.Synthesise(rate);
    ASSERT_EQ(s.size(), 8000u);
    // The layer starts at 0.2 s, which is sample 0.2 * 8000 = 1600; the range stops ten samples
    // short of it.
    EXPECT_EQ(Peak(s, 0, 1590), 0.0f);                 // nothing before the layer starts
    EXPECT_NEAR(Peak(s, 1600, 1700), 0.8f, 0.05f);      // full level at its start (no attack)
    EXPECT_LT(Peak(s, 5000, 6400), Peak(s, 1600, 3000)); // decaying
    // Attack and decay last 0.6 s from the start at 0.2 s, so the layer ends at sample 0.8 * 8000
    // = 6400. Twenty samples are left as a margin.
    EXPECT_LT(Peak(s, 6420, 8000), 1e-3f);              // silent after attack + decay
    // A straight sweep falls 500 Hz in 0.6 s. The middle of this window is 0.05 s in, where the
    // pitch is 1000 - 500 * 0.05 / 0.6 = 958 Hz; the middle of the last window is 0.55 s in, which
    // gives 542 Hz.
    EXPECT_NEAR(Frequency(s, 1600, 2400, rate), 958, 40);   // first 0.1 s of a 1000 -> 500 Hz sweep
    EXPECT_NEAR(Frequency(s, 5600, 6400, rate), 542, 40);   // last 0.1 s
}

TEST(SoundRecipe, LayersSumAndVolumeScales) {
    // The gains add up to 0.9, so with waves between -1 and 1 the sum stays below full scale and
    // no clipping can upset the comparison of full and half volume.
    const char* base = R"(
duration: 0.5
volume: VOL
layers:
  - {wave: square, freq: [200, 200], attack: 0.1, decay: 0.3, gain: 0.3}
  - {wave: noise, attack: 0.05, decay: 0.2, gain: 0.2, start: 0.1}
  - {wave: saw, freq: [300, 300], attack: 0.01, decay: 0.1, gain: 0.2}
  - {wave: triangle, freq: [150, 150], attack: 0.01, decay: 0.4, gain: 0.2}
)";
    auto with = [&](const char* v) {
        std::string t = base;
        // The search is case-sensitive, so it passes over the volume key and finds the
        // placeholder.
        t.replace(t.find("VOL"), 3, v);
        return Parsed(t).Synthesise(22050);
    };
    const auto full = with("1.0"), half = with("0.5");
    ASSERT_EQ(full.size(), half.size());
    ASSERT_EQ(full.size(), 11025u);
    // Keeps the scaling check below from passing on two silent buffers.
    EXPECT_GT(Peak(full, 0, full.size()), 0.3f);
    for (size_t i = 0; i < full.size(); i += 97) EXPECT_NEAR(half[i], full[i] * 0.5f, 1e-5f);
    EXPECT_EQ(with("1.0"), full);  // noise is seeded: the same recipe gives the same sound
}

TEST(SoundRecipe, BrokenRecipesAreRejectedNamingTheField) {
    struct Case {
        const char* text;
        // Text the error has to contain: the field at fault, the bad value itself (organ), or the
        // kind of node that was expected.
        const char* mentions;
    };
    // The two bad durations fail for different reasons: -1 is a number outside the allowed range,
    // while soon is not a number at all.
    const Case cases[] = {
        {"duration: 0.3\nlayers: []\n", "layers"},
        {"duration: -1\nlayers: [{wave: sine}]\n", "duration"},
        {"duration: soon\nlayers: [{wave: sine}]\n", "duration"},
        {"duration: 0.3\nlayers: [{wave: organ}]\n", "organ"},
        {"duration: 0.3\nlayers: [{wave: sine, freq: [a, b]}]\n", "freq"},
        {"duration: 0.3\nlayers: [{wave: sine, gain: loud}]\n", "gain"},
        {"- just a list\n", "mapping"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SoundRecipe::Parse(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(SoundRecipe, EveryShippedRecipeMakesAudibleSound) {
    int count = 0;
    for (const auto& f : std::filesystem::directory_iterator(Assets::PathOf("sounds"))) {
        if (f.path().extension() != ".yaml") continue;
        ++count;
        // Clips are asked for by their path under the assets root, without the extension.
        const std::string name = "sounds/" + f.path().stem().string();
        const auto clip = AudioClip::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->duration, 0) << name;
        const auto& pcm = clip->Pcm();
        // Samples of the channels are interleaved, so one frame takes CHANNELS values; the length
        // is compared in frames, with one frame allowed for rounding.
        const size_t frames = pcm.size() / AudioDevice::CHANNELS;
        EXPECT_NEAR(static_cast<double>(frames), clip->duration * AudioDevice::SAMPLE_RATE, 1) << name;
        // Compares by magnitude, so a loud negative peak counts too. The int16_t values are
        // promoted to int before std::abs, so -32768 becomes 32768 without overflow.
        const auto loudest = *std::max_element(pcm.begin(), pcm.end(),
                                               [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        // About 3% of the 16-bit full scale of 32767.
        EXPECT_GT(std::abs(loudest), 1000) << name;
    }
    // An empty folder would otherwise pass without a single recipe checked.
    EXPECT_GT(count, 0);
}

TEST(AudioClipFiles, WavIsConvertedToTheDeviceFormat) {
    engine::testing::TempDir dir;
    const std::string oldRoot = Assets::Root();
    Assets::SetRoot(dir.Path().string());
    // Half a second of 22050 Hz mono 16-bit: converted to 44100 Hz stereo.
    const uint32_t rate = 22050, samples = 11025, dataBytes = samples * 2;
    std::ofstream out(dir / "tone.wav", std::ios::binary);
    // Both helpers write the bytes as they lie in memory, which matches WAV's little-endian fields
    // on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size covers everything after its own 8 bytes: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples. The format chunk says PCM, one channel,
    // 2 bytes per frame and 16 bits. The comma operator runs the writes from left to right, so the
    // fields land in order.
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    // Flushes the file to disk before the clip is read from it.
    out.close();
    const auto clip = AudioClip::Get("tone");
    // Put back before the first ASSERT, which would leave the test early with the root still
    // pointing at a temporary folder.
    Assets::SetRoot(oldRoot);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->duration, 0.5f, 0.01f);
    // 0.5 s * 44100 frames * 2 channels = 44100 values; the slack of 200 values, or 100 frames, is
    // for the resampler. The pcm field is read directly, since a WAV clip has its samples as soon
    // as it is loaded.
    EXPECT_NEAR(static_cast<double>(clip->pcm.size()), 0.5 * 44100 * 2, 200);
}

// Clips are shared while something holds them; one nothing holds any more goes with its samples, and is read
// afresh (a recipe again, not yet synthesised) when asked for later.
TEST(AudioClipCache, AClipNothingHoldsGoesWithItsSamples) {
    auto a = AudioClip::Get("sounds/menu_music");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AudioClip::Get("sounds/menu_music"), a);
    EXPECT_FALSE(a->Pcm().empty());
    EXPECT_TRUE(a->Synthesised());
    // A weak pointer does not keep the clip alive, so it expires below only if the cache holds no
    // owning pointer either.
    const std::weak_ptr<AudioClip> was = a;
    a.reset();
    EXPECT_TRUE(was.expired());
    const auto again = AudioClip::Get("sounds/menu_music");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Synthesised());
    EXPECT_GT(again->duration, 0);
}

// Sources on an engine with no output device, where playing is a matter of game time alone.
class SilentAudio : public ::testing::Test {
protected:
    // A device left open by an earlier test would send these sources to the mixer, so the test
    // stops here.
    void SetUp() override { ASSERT_FALSE(AudioDevice::IsOpen()); }
    void TearDown() override { Audio::SetPaused(false); }
    // Puts a source on a new object. The world owns both, so the pointer is good only while the
    // object lives.
    AudioSource* Source(const char* clip, bool loop = false) {
        auto* s = engine.GetWorld().CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = AudioClip::Get(clip);
        s->loop = loop;
        return s;
    }
    // Steps whole frames of 1/60 s: 0.05 s is 3 frames and 0.1 s is 6. Rounding keeps a product
    // just under a whole number from losing a frame.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.Frame(1.0 / 60);
    }
    Engine engine;
};

TEST_F(SilentAudio, ASourcePlaysForItsClipDurationInGameTime) {
    AudioSource* s = Source("sounds/keypad_beep");  // 0.12 s
    ASSERT_NE(s->clip, nullptr);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->playCount, 1);
    Run(0.05);
    EXPECT_TRUE(s->IsPlaying());
    // Nine frames since Play make 0.15 s, past the clip's 0.12 s.
    Run(0.1);
    EXPECT_FALSE(s->IsPlaying());

    // Game time stopped: the sound does not run out.
    s->Play();
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_TRUE(s->IsPlaying());
    // Set back by hand, because TearDown only lifts the pause.
    Time::SetTimeScale(1);
    // Globally paused: it waits too.
    Audio::SetPaused(true);
    Run(1);
    EXPECT_TRUE(s->IsPlaying());
    Audio::SetPaused(false);
    // Neither wait used up any of the sound, so the second play ends only now, within 0.2 s.
    Run(0.2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->playCount, 2);
}

TEST_F(SilentAudio, ARecipeIsSynthesisedOnlyWhenItsSamplesAreAskedFor) {
    engine::testing::TempDir dir;
    const std::string oldRoot = Assets::Root();
    Assets::SetRoot(dir.Path().string());
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the clip is asked for.
    std::ofstream(dir / "thud.yaml") << "duration: 0.25\nlayers: [{wave: sine, freq: [90, 60], decay: 0.2}]\n";
    const auto clip = AudioClip::Get("thud");
    Assets::SetRoot(oldRoot);
    ASSERT_NE(clip, nullptr);
    // The length comes from the recipe's duration field, so it is known before any sample exists.
    EXPECT_FLOAT_EQ(clip->duration, 0.25f);

    // Without a device the sound only keeps time: its samples are never made.
    auto* s = engine.GetWorld().CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    s->Play();
    Run(0.1);
    EXPECT_TRUE(s->IsPlaying());
    Run(0.2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(clip->Synthesised());
    // Reading the field leaves the clip as it is, whereas calling Pcm() would make the samples.
    EXPECT_TRUE(clip->pcm.empty());

    // Asked for, they are made once, at the clip's full length.
    const size_t samples = clip->Pcm().size();
    EXPECT_TRUE(clip->Synthesised());
    EXPECT_NEAR(static_cast<double>(samples), 0.25 * AudioDevice::SAMPLE_RATE * AudioDevice::CHANNELS, 2);
    // The same address shows that a repeated call hands out the stored buffer and does not build
    // another.
    EXPECT_EQ(clip->Pcm().data(), clip->pcm.data());
}

TEST_F(SilentAudio, LoopsPlayUntilStoppedOrDisabled) {
    AudioSource* s = Source("sounds/keypad_beep", true);
    s->Play();
    // More than eight lengths of the 0.12 s clip.
    Run(1);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    // Started again so that switching the object off is what ends the sound this time, not the
    // earlier Stop.
    s->Play();
    s->Object().SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SilentAudio, PlayOnActivateStartsWhenTheObjectAppears) {
    SceneLoader::LoadText(engine.GetWorld(), R"(
objects:
  - name: Music
    active: false
    components:
      - AudioSource: {clip: sounds/menu_music, loop: true, playOnActivate: true, volume: 0.4}
)",
                          "audio.yaml");
    // The second argument makes the search include inactive objects; Music is loaded inactive.
    auto* s = engine.GetWorld().Find("Music", true)->GetComponent<AudioSource>();
    EXPECT_EQ(s->playCount, 0);
    s->Object().SetActive(true);
    EXPECT_EQ(s->playCount, 1);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->clip->duration, 8.0f, 1e-4f);
}

// The dummy output driver accepts sound like a real device, so the mixer path runs without speakers.
TEST(AudioDeviceOutput, ChannelsFollowPlayVolumeStopAndPause) {
    std::string error;
    // A machine with no usable output skips the test rather than failing it.
    if (!AudioDevice::Open(&error)) GTEST_SKIP() << "no audio output here: " << error;
    {
        // The block destroys the engine and its sources before the device closes under them.
        Engine engine;
        auto* s = engine.GetWorld().CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = AudioClip::Get("sounds/menu_music");
        s->loop = true;
        s->volume = 0.5f;
        engine.Frame(1.0 / 60);
        s->Play();
        // SDL_mixer takes channel -1 to mean all channels, so the checks below need a real one.
        ASSERT_GE(s->channel, 0);
        EXPECT_TRUE(s->clip->Synthesised());
        EXPECT_TRUE(s->IsPlaying());
        // A volume of -1 asks for the current value without changing it. The mixer's range ends at
        // 128, so 0.5 becomes 64 and 0.25 becomes 32.
        EXPECT_EQ(Mix_Volume(s->channel, -1), 64);
        s->volume = 0.25f;  // a fade on a playing loop
        // A changed volume field reaches the mixer during the frame.
        engine.Frame(1.0 / 60);
        EXPECT_EQ(Mix_Volume(s->channel, -1), 32);
        Audio::SetPaused(true);
        EXPECT_EQ(Mix_Paused(s->channel), 1);
        Audio::SetPaused(false);
        EXPECT_EQ(Mix_Paused(s->channel), 0);
        // Kept for the last check, which asks the mixer about this channel after the source has
        // let go of it.
        const int channel = s->channel;
        s->Stop();
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_EQ(Mix_Playing(channel), 0);
    }
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
}

// A browser opens the device only at the player's first touch: the menu's loop, started before, is heard then, while
// a one-shot sound of that time stays in the past.
TEST(AudioDeviceOutput, ALoopStartedBeforeTheDeviceOpensIsHeardOnceItDoes) {
    AudioDevice::Close();
    Engine engine;
    auto* music = engine.GetWorld().CreateObject("Music")->AddComponent<AudioSource>();
    music->clip = AudioClip::Get("sounds/menu_music");
    music->loop = true;
    music->volume = 0.5f;
    auto* click = engine.GetWorld().CreateObject("Click")->AddComponent<AudioSource>();
    // The click uses the same 8 s clip as the music, so it cannot have run out when the device
    // opens; not looping is all that keeps it off a channel.
    click->clip = AudioClip::Get("sounds/menu_music");
    engine.Frame(1.0 / 60);
    music->Play();
    click->Play();
    engine.Frame(1.0 / 60);
    ASSERT_LT(music->channel, 0);
    EXPECT_TRUE(music->IsPlaying());

    std::string error;
    if (!AudioDevice::Open(&error)) GTEST_SKIP() << "no audio output here: " << error;
    // The waiting loop gets its channel during this frame, not inside Open.
    engine.Frame(1.0 / 60);
    EXPECT_GE(music->channel, 0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Mix_Volume(music->channel, -1), 64);
    EXPECT_LT(click->channel, 0);
    EXPECT_EQ(music->playCount, 1);  // the same play, not a new one
    // The engine outlives the device in this test, so the sources are stopped by hand before it
    // closes.
    music->Stop();
    click->Stop();
    AudioDevice::Close();
}

}  // namespace

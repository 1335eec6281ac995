#pragma once
// The sound device the audio sources play on (SDL_mixer, see Mixer.h). Closed means silent: sources then only keep
// time.
#include <cstdint>
#include <string>

namespace engine {

struct AudioClip;
class AudioSource;

class AudioDevice {
public:
    static constexpr int SAMPLE_RATE = 44100;  // Hz, the clips' and the device's rate
    static constexpr int CHANNELS = 2;          // interleaved stereo
    static constexpr int SOUND_CHANNELS = 32;     // sounds at once

    // Opens the default output; false (silent) with the reason when there is none.
    static bool Open(std::string* error);
    static void Close();
    static bool IsOpen();

    // Starts the clip for a source; the channel, or -1 when it cannot play.
    static int Play(AudioSource& source, AudioClip& clip, bool loop);
    // Is the channel still playing for this source (a finished channel may have been taken by another)?
    static bool IsPlaying(int channel, const AudioSource& source);
    static void Stop(int channel, const AudioSource& source);
    static void SetVolume(int channel, const AudioSource& source, float volume);
    static void SetPaused(bool paused);

    // A clip going away frees its device copy.
    static void Forget(AudioClip& clip);
};

}  // namespace engine

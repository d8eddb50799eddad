#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerChannels.h"

namespace engine {

// Plays clips: one at a time with Play (looping if asked, which is sample-exact, so music loops
// without a seam), any number on top with PlayOneShot. Volume 0..1 applies at once to everything
// the source is playing; a one-shot plays at the source's volume times its own scale.
// A streamed clip (music) plays only through Play, on the mixer's one music stream.
// Without an open audio device nothing is heard and isPlaying stays false; while the device's
// output is held (AudioDevice::SetOutputStarted) only a looping Play goes to the mixer.
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();  // stops what it plays
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return mainClip; }
    // Read when Play starts.
    void SetLoop(bool loop) { looping = loop; }
    bool loop() const { return looping; }
    void SetVolume(float volume);
    float volume() const { return level; }

    // Starts the clip from its beginning, ending an earlier Play of this source.
    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Ends Play and every one-shot of this source.
    void Stop();
    bool isPlaying() const;

    // 0..1 (clamped; not a number counts as 0) onto the mixer's 0..MIX_MAX_VOLUME.
    static int MixerVolume(float volume);

private:
    struct Voice {
        MixerChannels::Playback playback;
        std::uint64_t streamSerial = 0;
        std::shared_ptr<const AudioClip> clip;  // kept alive while it plays
        float scale = 1.0f;
    };

    void DropFinished();
    void HaltMain();

    std::shared_ptr<const AudioClip> mainClip;
    bool looping = false;
    float level = 1.0f;
    Voice main;
    std::vector<Voice> oneShots;
};

}  // namespace engine

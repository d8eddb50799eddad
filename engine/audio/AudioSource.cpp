/*
 * Plays clips through MixerChannels and MusicStream, keeping a Voice for the main clip and one for
 * each one-shot. A Voice holds the handle of its start and a reference to its clip, so the samples
 * outlive the playback. Handles that have gone stale are ignored by those two classes, which lets
 * the code here halt or adjust voices without first asking whether they still play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicStream.h"

namespace engine {

namespace {

float Clamp01(float value) {
    // std::clamp would pass a NaN through, and rounding that to an integer gives no defined
    // volume.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

AudioSource::~AudioSource() {
    Stop();
}

int AudioSource::MixerVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    mainClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // The scale multiplies the level before rounding: level 0.5 and scale 0.5 give 0.25, which is
    // 32 of 128.
    level = Clamp01(volume);
    MixerChannels::SetVolume(main.playback, MixerVolume(level * main.scale));
    MusicStream::SetVolume(main.streamSerial, MixerVolume(level * main.scale));
    DropFinished();
    for (const Voice& voice : oneShots) {
        MixerChannels::SetVolume(voice.playback, MixerVolume(level * voice.scale));
    }
}

void AudioSource::Play() {
    // Runs before the checks, so Play ends the earlier sound even when nothing new starts.
    HaltMain();
    // Held sounds would all sound at once when the output starts; only the music waits for it.
    if (!mainClip || (!looping && !AudioDevice::Audible())) {
        return;
    }
    const int loops = looping ? -1 : 0;
    if (mainClip->music() != nullptr) {
        main.streamSerial = MusicStream::Start(mainClip->music(), loops, MixerVolume(level));
    } else if (mainClip->chunk() != nullptr) {
        main.playback = MixerChannels::Start(mainClip->chunk(), loops, MixerVolume(level));
    } else {
        return;
    }
    main.clip = mainClip;
}

void AudioSource::HaltMain() {
    MixerChannels::Halt(main.playback);
    MusicStream::Halt(main.streamSerial);
    main = Voice{};
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    DropFinished();
    // Streamed clips have no chunk and are turned away here too.
    if (!clip || clip->chunk() == nullptr || !AudioDevice::Audible()) {
        return;
    }
    Voice voice;
    voice.scale = Clamp01(volumeScale);
    voice.playback = MixerChannels::Start(clip->chunk(), 0, MixerVolume(level * voice.scale));
    if (voice.playback.channel >= 0) {
        voice.clip = std::move(clip);
        oneShots.push_back(std::move(voice));
    }
}

void AudioSource::Stop() {
    HaltMain();
    for (const Voice& voice : oneShots) {
        // Halted before the list is cleared, since clearing may release the last reference to
        // samples the mixer is reading.
        MixerChannels::Halt(voice.playback);
    }
    oneShots.clear();
}

bool AudioSource::isPlaying() const {
    return MixerChannels::IsPlaying(main.playback) || MusicStream::IsPlaying(main.streamSerial) ||
           std::any_of(oneShots.begin(), oneShots.end(),
                       [](const Voice& v) { return MixerChannels::IsPlaying(v.playback); });
}

void AudioSource::DropFinished() {
    // Also releases the clips of finished one-shots, which otherwise stay referenced until Stop.
    std::erase_if(oneShots, [](const Voice& v) { return !MixerChannels::IsPlaying(v.playback); });
}

}  // namespace engine

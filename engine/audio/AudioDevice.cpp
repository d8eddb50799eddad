/*
 * Opens and closes the one mixer output of the process and tells the rest of the audio layer
 * whether it can play. The file-level flags are shared by all AudioDevice objects, while opened
 * marks the object that holds the device. Open brings up SDL audio, then the mixer, then resets
 * MixerChannels and MusicStream; Close silences everything and resets both before it lets the
 * device go.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/MixerChannels.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"
#if defined(__EMSCRIPTEN__)
#include "engine/audio/browser/WebAudioStart.h"
#endif

namespace engine {

namespace {

bool deviceOpen = false;
bool deviceLeftToExit = false;
bool outputStarted = true;

// Mixer channels stop at MostChannels because MixerChannels never grows its table beyond that.
bool Valid(const AudioDevice::Settings& s) {
    return s.frequency >= 8000 && s.frequency <= 192000 &&
           (s.outputChannels == 1 || s.outputChannels == 2) && s.bufferFrames >= 64 &&
           s.bufferFrames <= 16384 && s.mixChannels >= 1 &&
           s.mixChannels <= MixerChannels::MostChannels;
}

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open() {
    return Open(Settings{});
}

bool AudioDevice::Open(const Settings& settings) {
    if (opened) {
        return true;
    }
    // A device left to the exit still holds the mixer, so it blocks a new one although Active is
    // already false.
    if (deviceOpen || deviceLeftToExit) {
        Log::Error("Audio is already open elsewhere; a second device was refused");
        return false;
    }
    if (!Valid(settings)) {
        Log::Error("Audio settings out of range; audio is off");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio is off: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, settings.outputChannels,
                      settings.bufferFrames) != 0) {
        Log::Warning(std::string("Audio is off: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, which SDL counts per call.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer returns how many channels it really has, and the table must match that number.
    const int channels = Mix_AllocateChannels(settings.mixChannels);
    MixerChannels::Reset(channels);
    MusicStream::Reset();
    opened = true;
    deviceOpen = true;
#if defined(__EMSCRIPTEN__)
    outputStarted = WebAudioStart::Running();
    WebAudioStart::FollowGestures();
#else
    outputStarted = true;
#endif
    return true;
}

void AudioDevice::Close() {
    if (!opened) {
        return;
    }
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // With a count of zero, later starts are refused and old playbacks match no channel, so
    // sources may outlive the device.
    MixerChannels::Reset(0);
    MusicStream::Reset();
    opened = false;
    if (leftToExit) {
        // The mixer now only writes silence until the process ends.
        deviceLeftToExit = true;
        deviceOpen = false;
        return;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void AudioDevice::SetPaused(bool paused) {
    if (opened) {
        MixerChannels::SetPaused(paused);
        MusicStream::SetPaused(paused);
    }
}

bool AudioDevice::Active() {
    return deviceOpen;
}

bool AudioDevice::Audible() {
    return deviceOpen && outputStarted;
}

void AudioDevice::SetOutputStarted(bool started) {
    outputStarted = started;
}

}  // namespace engine

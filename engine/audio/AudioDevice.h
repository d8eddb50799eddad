#pragma once

namespace engine {

// The sound output (SDL2_mixer). Only one can be open at a time. When it cannot open (no sound
// hardware, or a headless run that never opens it) everything else in the audio layer still
// works and simply stays silent. Tests choose SDL's dummy or disk driver via SDL_AUDIODRIVER.
class AudioDevice {
public:
    struct Settings {
        int frequency = 44100;
        int outputChannels = 2;
        int bufferFrames = 1024;
        // Mixer channels to start with; more are added while sounds overlap.
        int mixChannels = 32;
    };

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (with the reason in the log) when the output cannot be opened; the game runs silent.
    bool Open();
    bool Open(const Settings& settings);
    void Close();
    bool isOpen() const { return opened; }

    // For the device a process keeps to its end: Close then silences every sound and leaves the
    // device to the exit, instead of waiting while SDL drains two buffers (about 60 ms). No
    // device opens again in this process after that.
    void LeaveToProcessExit() { leftToExit = true; }

    // Holds every sound while the application is in the background.
    void SetPaused(bool paused);

    // Whether any device is open.
    static bool Active();
    // Whether a sound played now is heard: a device is open and its output runs.
    static bool Audible();
    // The platform tells whether the open device's output runs. A browser starts it suspended
    // until the player first touches, clicks or types on the page; sounds asked for meanwhile
    // would wait in the mixer and all sound at once at that touch, so while the output is held a
    // one-shot (and a clip played once) is dropped; a looping clip (the music) still starts and
    // is heard from its beginning once the output runs. Opening a device takes the platform's
    // state again (always running on the desktop).
    static void SetOutputStarted(bool started);

private:
    bool opened = false;
    bool leftToExit = false;
};

}  // namespace engine

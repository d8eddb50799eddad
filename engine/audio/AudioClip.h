#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace engine {

// A sound ready for the mixer: a WAV loaded whole into memory, or an Ogg Vorbis file (music)
// opened to be streamed, decoded only while it plays. Loaded while the audio device is open it
// holds the mixer's chunk or music; loaded without a device (headless, or no sound hardware) it
// is still checked and knows its length, but plays nothing.
class AudioClip {
public:
    // A .ogg file is streamed, anything else loaded whole. Null, with the reason in the log,
    // when the file is missing, unreadable or empty.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // The file name without folder and extension.
    const std::string& name() const { return clipName; }
    float length() const { return seconds; }
    Mix_Chunk* chunk() const { return mixChunk; }
    Mix_Music* music() const { return mixMusic; }

private:
    AudioClip(std::string name, float seconds, Mix_Chunk* chunk, Mix_Music* music);
    static std::shared_ptr<const AudioClip> LoadStream(const std::string& path);

    std::string clipName;
    float seconds;
    Mix_Chunk* mixChunk;
    Mix_Music* mixMusic;
};

}  // namespace engine

#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace engine {

// A sound loaded whole into memory, ready for the mixer. Loaded while the audio device is open
// it holds the mixer's copy; loaded without a device (headless, or no sound hardware) it is
// still checked and knows its length, but plays nothing.
class AudioClip {
public:
    // Null, with the reason in the log, when the file is missing, unreadable or empty.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // The file name without folder and extension.
    const std::string& name() const { return clipName; }
    float length() const { return seconds; }
    Mix_Chunk* chunk() const { return mixChunk; }

private:
    AudioClip(std::string name, float seconds, Mix_Chunk* chunk);

    std::string clipName;
    float seconds;
    Mix_Chunk* mixChunk;
};

}  // namespace engine

/*
 * Turns a sound file into an AudioClip that owns a mixer chunk, a mixer music object or neither.
 * Load sends .ogg files to LoadStream and reads anything else whole. Both ask AudioDevice::Active,
 * because the mixer can load a sound only while it is open; without it, WavFile or OggVorbisInfo
 * still checks the file and gives the length. Each failure logs its reason and returns null, so
 * callers have a single case to test.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OggVorbisInfo.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Quote(const std::string& path) {
    return "\"" + path + "\"";
}

// Seconds of a chunk in the mixer's own format.
float ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Zero also stands for an unknown mixer format; Load then refuses the chunk as holding no
    // sound.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0.0f;
    }
    // A frame is one sample for every channel: 16-bit stereo takes 2 * 2 = 4 bytes, so 176400
    // bytes are 44100 frames, or one second at 44100 Hz.
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(chunk.alen / static_cast<Uint32>(frameBytes)) /
           static_cast<float>(frequency);
}

// The mixer converts a sound through 32-bit floats into a buffer sized for that (four times a
// mono 16-bit file for stereo output) and keeps all of it; the sound needs only its length.
void FitBuffer(Mix_Chunk& chunk) {
    // A buffer the chunk does not own must not be reallocated, and a new size of zero could free
    // it.
    if (chunk.allocated == 0 || chunk.alen == 0) {
        return;
    }
    // When SDL_realloc fails the old block stays valid, so the chunk just keeps its larger buffer.
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk.abuf, chunk.alen))) {
        chunk.abuf = fitted;
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, float seconds, Mix_Chunk* chunk, Mix_Music* music)
    : clipName(std::move(name)), seconds(seconds), mixChunk(chunk), mixMusic(music) {}

AudioClip::~AudioClip() {
    if (mixChunk != nullptr) {
        Mix_FreeChunk(mixChunk);
    }
    if (mixMusic != nullptr) {
        Mix_FreeMusic(mixMusic);
    }
}

std::shared_ptr<const AudioClip> AudioClip::LoadStream(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    std::string error;
    // Read even when the mixer will open the file too, since the clip's length comes from here.
    const std::optional<OggVorbisInfo> info = OggVorbisInfo::Read(path, error);
    if (!info) {
        Log::Error("Audio clip not loaded: " + error);
        return nullptr;
    }
    const auto seconds = static_cast<float>(info->Duration());
    if (!AudioDevice::Active()) {
        return std::shared_ptr<const AudioClip>(new AudioClip(name, seconds, nullptr, nullptr));
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        Log::Error("Audio clip not loaded: Sound file " + Quote(path) +
                   " is not a readable sound: " + Mix_GetError());
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(name, seconds, nullptr, music));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    if (std::filesystem::path(path).extension() == ".ogg") {
        return LoadStream(path);
    }
    const std::string name = std::filesystem::path(path).stem().string();
    // Without a mixer the samples are read only to check the file and measure it; they are dropped
    // on return.
    if (!AudioDevice::Active()) {
        std::string error;
        auto sound = WavFile::Read(path, error);
        if (!sound) {
            Log::Error("Audio clip not loaded: " + error);
            return nullptr;
        }
        if (sound->FrameCount() == 0) {
            Log::Error("Audio clip not loaded: Sound file " + Quote(path) + " holds no sound");
            return nullptr;
        }
        return std::shared_ptr<const AudioClip>(
            new AudioClip(name, static_cast<float>(sound->Duration()), nullptr, nullptr));
    }
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Audio clip not loaded: Sound file " + Quote(path) + " not found");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        Log::Error("Audio clip not loaded: Sound file " + Quote(path) +
                   " is not a readable sound: " + Mix_GetError());
        return nullptr;
    }
    const float seconds = ChunkSeconds(*chunk);
    if (seconds <= 0.0f) {
        // No AudioClip owns the chunk yet, so it has to be freed by hand.
        Mix_FreeChunk(chunk);
        Log::Error("Audio clip not loaded: Sound file " + Quote(path) + " holds no sound");
        return nullptr;
    }
    // Done before anyone can play the chunk, because the reallocation may move its samples.
    FitBuffer(*chunk);
    return std::shared_ptr<const AudioClip>(new AudioClip(name, seconds, chunk, nullptr));
}

}  // namespace engine

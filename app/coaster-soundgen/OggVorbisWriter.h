#pragma once

#include <string>

#include "engine/audio/PcmSound.h"

// Writes a sound as Ogg Vorbis, which SDL2_mixer streams. The same sound always gives the same
// bytes (fixed stream serial, no clock or random input). The file appears whole or not at all.
class OggVorbisWriter {
public:
    // Vorbis quality -0.1..1; 0.4 is about 128 kbit/s for stereo music.
    static constexpr float MusicQuality = 0.4f;

    static bool Write(const std::string& path, const engine::PcmSound& sound, float quality,
                      std::string& error);
};

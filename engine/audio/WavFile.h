#pragma once

#include <optional>
#include <string>

#include "engine/audio/PcmSound.h"

namespace engine {

// Reads and writes WAV files. Failures come back as a message naming the file; nothing throws.
class WavFile {
public:
    // Any WAV that SDL decodes, converted to float samples at the file's rate and channel count.
    static std::optional<PcmSound> Read(const std::string& path, std::string& error);
    // Writes 16-bit PCM. The file appears whole or not at all.
    static bool Write(const std::string& path, const PcmSound& sound, std::string& error);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What an Ogg Vorbis file holds, read from its first and last pages without decoding it: enough
// to check the file and know its length when no mixer is open to stream it.
struct OggVorbisInfo {
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t frames = 0;

    double Duration() const {
        return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0;
    }

    // Nothing, with a message naming the file, when it is missing, not Ogg Vorbis, or cut short.
    static std::optional<OggVorbisInfo> Read(const std::string& path, std::string& error);
};

}  // namespace engine

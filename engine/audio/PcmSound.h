#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Uncompressed sound in memory: interleaved float samples, full scale at -1 and 1.
struct PcmSound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Duration() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
    float At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channel)];
    }
};

}  // namespace engine

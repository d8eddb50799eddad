/*
 * Measures a sound in one pass per channel, gathering peaks and sums as plain amplitudes and
 * turning them into decibels only at the end. Offset, end samples, seam and steps keep the worst
 * channel, while the peaks and the overall level pool the samples of all channels. A sound without
 * frames returns early with its duration and the default levels.
 */
#include "engine/audio/SoundLevels.h"

#include <algorithm>
#include <cmath>

namespace engine {

double SoundLevels::ToDbfs(double amplitude) {
    // Written as a negation so that NaN, like zero and negatives, reads as silence instead of
    // reaching the logarithm.
    if (!(amplitude > 0.0)) {
        return SilenceDbfs;
    }
    // An amplitude of 1 gives 0 and 0.5 about -6.02; below 1e-10 the floor holds.
    return std::max(SilenceDbfs, 20.0 * std::log10(amplitude));
}

SoundLevels SoundLevels::Of(const PcmSound& sound) {
    SoundLevels levels;
    const std::size_t frames = sound.FrameCount();
    levels.durationSeconds = sound.Duration();
    if (frames == 0) {
        return levels;
    }
    // At 48000 Hz this is 240 frames. The lower bound keeps one frame at tiny rates, and the upper
    // one keeps the unsigned frames - edgeFrames below from wrapping in a shorter sound.
    const auto edgeFrames = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::lround(EdgeSeconds * sound.sampleRate)), 1, frames);
    double peak = 0.0;
    double squares = 0.0;
    double tail = 0.0;
    for (int c = 0; c < sound.channels; ++c) {
        double sum = 0.0;
        double stepSquares = 0.0;
        for (std::size_t f = 0; f < frames; ++f) {
            const double s = sound.At(f, c);
            const double magnitude = std::abs(s);
            peak = std::max(peak, magnitude);
            squares += s * s;
            sum += s;
            if (f >= frames - edgeFrames) {
                tail = std::max(tail, magnitude);
            }
            if (f > 0) {
                const double step = s - sound.At(f - 1, c);
                stepSquares += step * step;
            }
        }
        levels.dcOffset = std::max(levels.dcOffset, std::abs(sum / static_cast<double>(frames)));
        levels.firstSample = std::max(levels.firstSample, std::abs(double(sound.At(0, c))));
        levels.lastSample = std::max(levels.lastSample, std::abs(double(sound.At(frames - 1, c))));
        const double seam = std::abs(double(sound.At(0, c)) - double(sound.At(frames - 1, c)));
        levels.loopSeamStep = std::max(levels.loopSeamStep, seam);
        // A single frame has no steps, and the divisor would be zero.
        if (frames > 1) {
            levels.stepRms =
                std::max(levels.stepRms, std::sqrt(stepSquares / static_cast<double>(frames - 1)));
        }
    }
    levels.peakDbfs = ToDbfs(peak);
    levels.rmsDbfs = ToDbfs(std::sqrt(squares / static_cast<double>(sound.samples.size())));
    levels.tailPeakDbfs = ToDbfs(tail);
    return levels;
}

}  // namespace engine

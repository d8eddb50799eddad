#pragma once

#include "engine/audio/PcmSound.h"

namespace engine {

// Measurements that tell whether a sound is fit to ship: loud enough, not clipping, centred,
// silent at its ends, and, for a loop, continuous where the end runs into the start.
// Levels are in dBFS (0 = full scale); silence reads as SilenceDbfs.
struct SoundLevels {
    static constexpr double SilenceDbfs = -200.0;

    double peakDbfs = SilenceDbfs;
    double rmsDbfs = SilenceDbfs;
    // Largest mean of one channel, as a fraction of full scale.
    double dcOffset = 0.0;
    // Largest magnitude of the first and of the last frame.
    double firstSample = 0.0;
    double lastSample = 0.0;
    // Peak of the last EdgeSeconds: a sound that is cut off ends loud.
    double tailPeakDbfs = SilenceDbfs;
    // Jump from the last frame to the first, and the root mean square of all other steps
    // between neighbouring frames (both per channel, the worst channel counts).
    double loopSeamStep = 0.0;
    double stepRms = 0.0;
    double durationSeconds = 0.0;

    static constexpr double EdgeSeconds = 0.005;
    static SoundLevels Of(const PcmSound& sound);
    static double ToDbfs(double amplitude);
};

}  // namespace engine

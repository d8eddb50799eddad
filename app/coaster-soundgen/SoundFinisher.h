#pragma once

#include <vector>

#include "engine/audio/PcmSound.h"

// Turns a raw effect into what ships: no offset, no trailing near-silence, smooth fades at both
// ends so it never clicks, and its peak at the level the effect is meant to have.
class SoundFinisher {
public:
    static constexpr double FadeInSeconds = 0.002;
    static constexpr double FadeOutSeconds = 0.012;

    static engine::PcmSound Effect(std::vector<double> samples, double peakDbfs);
    // Scales both channels of an interleaved stereo loop to the peak; leaves its ends alone.
    static engine::PcmSound Loop(const std::vector<double>& interleaved, double peakDbfs);
};

/*
 * Mixes parts into two channels of equal length, taking positions modulo the frame count. Add
 * therefore needs a loop of at least one frame and a start time that is not negative.
 */
#include "LoopTrack.h"

#include <cmath>
#include <numbers>

#include "SynthConstants.h"

void LoopTrack::Add(double atSeconds, const std::vector<double>& part, double gain, double pan) {
    // Maps pan to an angle from 0 to a quarter turn. In the centre both sides get about 0.707,
    // whose squares add up to 1.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    const double leftGain = gain * std::cos(angle);
    const double rightGain = gain * std::sin(angle);
    const std::size_t frames = Frames();
    const auto start = static_cast<std::size_t>(std::lround(atSeconds * SampleRate)) % frames;
    for (std::size_t i = 0; i < part.size(); ++i) {
        // A part longer than the loop wraps again and adds onto itself.
        const std::size_t at = (start + i) % frames;
        left[at] += leftGain * part[i];
        right[at] += rightGain * part[i];
    }
}

void LoopTrack::Mix(const LoopTrack& other) {
    for (std::size_t i = 0; i < Frames() && i < other.Frames(); ++i) {
        left[i] += other.left[i];
        right[i] += other.right[i];
    }
}

// dry is read while this loop is written, so it must be another track with at least as many
// frames. A feedback of 0.5 gives gains of 0.5, 0.25 and 0.125, and odd echoes swap sides.
void LoopTrack::AddEchoesOf(const LoopTrack& dry, double delaySeconds, double feedback, int count) {
    const std::size_t frames = Frames();
    const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * SampleRate));
    double gain = 1.0;
    for (int echo = 1; echo <= count; ++echo) {
        gain *= feedback;
        const std::size_t shift = (delay * static_cast<std::size_t>(echo)) % frames;
        const bool swap = echo % 2 == 1;
        for (std::size_t i = 0; i < frames; ++i) {
            const std::size_t at = (i + shift) % frames;
            left[at] += gain * (swap ? dry.right[i] : dry.left[i]);
            right[at] += gain * (swap ? dry.left[i] : dry.right[i]);
        }
    }
}

std::vector<double> LoopTrack::Interleaved() const {
    std::vector<double> out;
    out.reserve(2 * Frames());
    for (std::size_t i = 0; i < Frames(); ++i) {
        out.push_back(left[i]);
        out.push_back(right[i]);
    }
    return out;
}

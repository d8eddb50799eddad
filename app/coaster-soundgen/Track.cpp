/*
 * Renders parts from a function of time and sums them into a fixed-length buffer, where
 * overlapping parts simply add up.
 */
#include "Track.h"

#include <cmath>

#include "Envelope.h"
#include "SynthConstants.h"

Track::Track(double seconds)
    : data(static_cast<std::size_t>(std::lround(seconds * SampleRate)), 0.0) {}

std::vector<double> Track::Render(double seconds,
                                  const std::function<double(double t, std::size_t i)>& fn) {
    std::vector<double> out(static_cast<std::size_t>(std::lround(seconds * SampleRate)));
    // Taken from the rounded sample count, so the end fade lines up with the real end of the part.
    const double last = static_cast<double>(out.size()) / SampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        out[i] = fn(t, i) * Envelope::Fall(t, last - EndFadeSeconds, EndFadeSeconds);
    }
    return out;
}

void Track::Add(double atSeconds, const std::vector<double>& part, double gain) {
    const auto start = static_cast<std::size_t>(std::lround(atSeconds * SampleRate));
    // The part of a sound beyond the track's end is dropped; the track never grows.
    for (std::size_t i = 0; i < part.size() && start + i < data.size(); ++i) {
        data[start + i] += gain * part[i];
    }
}

/*
 * Turns raw samples into a PcmSound whose highest peak sits at the requested level. An effect
 * loses its offset first, because an offset would hold the tail above the trimming threshold; then
 * it is trimmed, faded and scaled. A loop is only scaled, since trimming or fading it would break
 * the join between its end and its start.
 */
#include "SoundFinisher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "SynthConstants.h"

namespace {

// A first-order high-pass at 20 Hz takes out any offset without touching what is heard.
void RemoveOffset(std::vector<double>& samples) {
    // About 0.99715 at 44100 Hz. The closer to 1, the lower the cutoff.
    const double r = 1.0 - 2.0 * std::numbers::pi * 20.0 / SampleRate;
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (double& s : samples) {
        // A constant input cancels in s - previousIn, and what is left in previousOut shrinks by r
        // each sample.
        const double out = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }
}

double Peak(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Drops the tail once it stays 70 dB under the peak.
void TrimTail(std::vector<double>& samples) {
    // 70 dB down is a factor of about 0.000316. For pure silence the floor is 0, no sample lies
    // below it, and nothing is trimmed.
    const double floor = Peak(samples) * std::pow(10.0, -70.0 / 20.0);
    std::size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < floor) {
        --end;
    }
    // Keeps up to 529 samples (0.012 * 44100, truncated) after the last loud one, so the fade-out
    // falls on the quiet tail and not on the sound itself.
    const auto keep = static_cast<std::size_t>(SoundFinisher::FadeOutSeconds * SampleRate);
    samples.resize(std::min(samples.size(), end + keep));
}

void Scale(std::vector<double>& samples, double peakDbfs) {
    const double peak = Peak(samples);
    // Silence has no peak to scale from, and dividing by it would fill the samples with NaN.
    if (peak <= 0.0) {
        return;
    }
    // For -6 dBFS the target is about 0.501, so a peak of 0.25 gives a gain of about 2.
    const double gain = std::pow(10.0, peakDbfs / 20.0) / peak;
    for (double& s : samples) {
        s *= gain;
    }
}

engine::PcmSound ToPcm(const std::vector<double>& samples, int channels) {
    engine::PcmSound sound;
    sound.sampleRate = SampleRate;
    sound.channels = channels;
    sound.samples.assign(samples.begin(), samples.end());
    return sound;
}

}  // namespace

engine::PcmSound SoundFinisher::Effect(std::vector<double> samples, double peakDbfs) {
    RemoveOffset(samples);
    TrimTail(samples);
    const double length = static_cast<double>(samples.size()) / SampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Sample times run one step past each end, so the first and last samples are silent.
        const double t = static_cast<double>(i) / SampleRate;
        // The time of the last sample, one step short of the length, so that the fade-out finishes
        // on a real sample.
        const double lastT = length - 1.0 / SampleRate;
        samples[i] *= Envelope::Rise(t, FadeInSeconds) *
                      Envelope::Fall(t, lastT - FadeOutSeconds, FadeOutSeconds);
    }
    // Scaling comes last because the filter, the trim and the fades can all change the peak.
    Scale(samples, peakDbfs);
    return ToPcm(samples, 1);
}

engine::PcmSound SoundFinisher::Loop(const std::vector<double>& interleaved, double peakDbfs) {
    std::vector<double> samples = interleaved;
    Scale(samples, peakDbfs);
    return ToPcm(samples, 2);
}

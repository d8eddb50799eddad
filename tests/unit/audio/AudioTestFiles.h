/*
 * Makes sine tones in memory and writes them as WAV files into a test's temporary folder, so that
 * audio tests know the length and loudness of their input.
 */
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "engine/audio/PcmSound.h"
#include "engine/audio/WavFile.h"
#include "tests/support/TempFolder.h"

/* Samples are interleaved and each channel gets the same value, so a stereo tone has twice the
   samples but the same length. */
inline engine::PcmSound Tone(double seconds, double frequency, double amplitude, int channels = 1,
                             int sampleRate = 44100) {
    engine::PcmSound sound;
    sound.sampleRate = sampleRate;
    sound.channels = channels;
    /* Rounds to whole frames: 0.05 s at 44100 Hz gives 2205, even if the product falls just below
       it. */
    const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    for (std::size_t f = 0; f < frames; ++f) {
        const double value =
            amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(f) / sampleRate);
        for (int c = 0; c < channels; ++c) {
            sound.samples.push_back(static_cast<float>(value));
        }
    }
    return sound;
}

inline std::string WriteTone(const TempFolder& folder, const std::string& name, double seconds,
                             int channels = 1) {
    std::string error;
    const std::string path = folder.File(name);
    engine::WavFile::Write(path, Tone(seconds, 440.0, 0.5, channels), error);
    return path;
}

#include "engine/audio/SoundLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AudioTestFiles.h"

using engine::PcmSound;
using engine::SoundLevels;

TEST(SoundLevels, PeakAndRmsOfKnownTones) {
    struct Case {
        double amplitude;
        double peakDbfs;
    };
    for (const Case& c : {Case{1.0, 0.0}, Case{0.5, -6.0206}, Case{0.1, -20.0}}) {
        // 441 Hz fits a whole number of cycles in a second, so the RMS is exact.
        const SoundLevels levels = SoundLevels::Of(Tone(1.0, 441.0, c.amplitude, 2));
        EXPECT_NEAR(levels.peakDbfs, c.peakDbfs, 0.01) << c.amplitude;
        EXPECT_NEAR(levels.rmsDbfs, c.peakDbfs - 3.0103, 0.01) << c.amplitude;
        EXPECT_NEAR(levels.dcOffset, 0.0, 1e-6);
        EXPECT_NEAR(levels.durationSeconds, 1.0, 1e-9);
    }
}

TEST(SoundLevels, SilenceEmptinessAndOffset) {
    PcmSound silence;
    silence.samples.assign(100, 0.0f);
    const SoundLevels quiet = SoundLevels::Of(silence);
    EXPECT_EQ(quiet.peakDbfs, SoundLevels::SilenceDbfs);
    EXPECT_EQ(quiet.rmsDbfs, SoundLevels::SilenceDbfs);

    const SoundLevels empty = SoundLevels::Of(PcmSound{});
    EXPECT_EQ(empty.peakDbfs, SoundLevels::SilenceDbfs);
    EXPECT_EQ(empty.durationSeconds, 0.0);

    // Offset on the second channel only: the worst channel counts.
    PcmSound shifted = Tone(1.0, 441.0, 0.5, 2);
    for (std::size_t i = 1; i < shifted.samples.size(); i += 2) {
        shifted.samples[i] += 0.1f;
    }
    EXPECT_NEAR(SoundLevels::Of(shifted).dcOffset, 0.1, 1e-4);
}

TEST(SoundLevels, EdgesShowClicksAtTheStartAndEnd) {
    // A cosine starts at full level; a sine 100.25 cycles long is cut off near its crest; the
    // same sine under a smooth window starts and ends in silence.
    PcmSound clickAtStart = Tone(0.1, 440.0, 0.9);
    for (std::size_t f = 0; f < clickAtStart.FrameCount(); ++f) {
        clickAtStart.samples[f] =
            static_cast<float>(0.9 * std::cos(2 * std::numbers::pi * 440.0 * f / 44100));
    }
    const PcmSound cutOff = Tone(100.25 / 441.0, 441.0, 0.9);
    PcmSound faded = cutOff;
    const double last = static_cast<double>(faded.FrameCount() - 1);
    for (std::size_t f = 0; f < faded.FrameCount(); ++f) {
        faded.samples[f] *= static_cast<float>(std::pow(std::sin(std::numbers::pi * f / last), 2));
    }

    const SoundLevels start = SoundLevels::Of(clickAtStart);
    EXPECT_NEAR(start.firstSample, 0.9, 1e-6);

    const SoundLevels cut = SoundLevels::Of(cutOff);
    EXPECT_NEAR(cut.firstSample, 0.0, 1e-9);
    EXPECT_GT(cut.lastSample, 0.85);
    EXPECT_GT(cut.tailPeakDbfs, -1.0);

    const SoundLevels smooth = SoundLevels::Of(faded);
    EXPECT_LT(smooth.firstSample, 1e-6);
    EXPECT_LT(smooth.lastSample, 1e-6);
    EXPECT_LT(smooth.tailPeakDbfs, -20.0);
}

TEST(SoundLevels, LoopSeamIsSmallOnlyWhenTheEndFlowsIntoTheStart) {
    // 441 Hz repeats exactly 100 times in a second; 443.7 Hz stops part-way through a cycle.
    const SoundLevels seamless = SoundLevels::Of(Tone(1.0, 441.0, 0.5, 2));
    const SoundLevels broken = SoundLevels::Of(Tone(1.0, 443.7, 0.5, 2));
    EXPECT_LE(seamless.loopSeamStep, 2.0 * seamless.stepRms);
    EXPECT_GT(broken.loopSeamStep, 5.0 * broken.stepRms);
}

/*
 * Measures a finished sound once and compares the levels with fixed limits, adding a sentence for
 * each limit it misses. Rate, channels, peak and offset are tested for all sounds; length,
 * loudness and the ends have separate limits for loops and effects. An empty result means that it
 * passed.
 */
#include "SoundCheck.h"

#include <sstream>

#include "SynthConstants.h"
#include "engine/audio/SoundLevels.h"

namespace {

std::string Number(double value) {
    // Three significant digits, not three decimals: -12.345 prints as -12.3.
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

}  // namespace

std::vector<std::string> SoundCheck::Problems(const engine::PcmSound& sound, bool loop) {
    const engine::SoundLevels levels = engine::SoundLevels::Of(sound);
    std::vector<std::string> problems;
    // Conditions state what must hold, so a level that is NaN fails its comparison and is
    // reported. Nothing stops at the first problem.
    auto require = [&](bool ok, const std::string& what) {
        if (!ok) {
            problems.push_back(what);
        }
    };
    require(sound.sampleRate == SampleRate, "rate is not " + std::to_string(SampleRate));
    require(sound.channels == (loop ? 2 : 1), loop ? "music is not stereo" : "effect is not mono");
    // The limit of -1 dBFS is about 0.89 of full scale.
    require(levels.peakDbfs <= -1.0, "peak " + Number(levels.peakDbfs) + " dBFS is above -1");
    require(levels.dcOffset <= 0.002, "offset " + Number(levels.dcOffset) + " from centre");
    if (loop) {
        require(levels.durationSeconds >= 16.0 && levels.durationSeconds <= 32.0,
                "loop lasts " + Number(levels.durationSeconds) + " s, not 16 to 32");
        require(levels.rmsDbfs >= -30.0, "loop is too quiet: " + Number(levels.rmsDbfs) + " dBFS");
        // The step across the wrap is judged against the loop's own typical step: with a stepRms
        // of 0.01, a seam step of up to 0.03 passes.
        require(levels.loopSeamStep <= 3.0 * levels.stepRms,
                "loop jumps by " + Number(levels.loopSeamStep) + " where it wraps round");
    } else {
        require(levels.durationSeconds >= 0.05 && levels.durationSeconds <= 3.0,
                "effect lasts " + Number(levels.durationSeconds) + " s, not 0.05 to 3");
        require(levels.rmsDbfs >= -40.0,
                "effect is too quiet: " + Number(levels.rmsDbfs) + " dBFS");
        require(levels.firstSample <= 0.001 && levels.lastSample <= 0.001,
                "effect does not start and end at silence");
        require(levels.tailPeakDbfs <= -30.0,
                "effect ends loud: " + Number(levels.tailPeakDbfs) + " dBFS");
    }
    return problems;
}

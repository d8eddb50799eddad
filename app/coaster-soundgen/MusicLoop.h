#pragma once

#include "engine/audio/PcmSound.h"

// The background music: a calm 24-second loop at 80 beats a minute, eight bars of soft pads,
// a round bass and a music-box melody with a gentle echo, in C major
// (Cmaj7, Am7, Fmaj7, G6, two bars each). It repeats sample-exactly.
class MusicLoop {
public:
    static constexpr double BeatsPerMinute = 80.0;
    static constexpr int Bars = 8;
    static constexpr int BeatsPerBar = 4;

    static double Seconds() { return Bars * BeatsPerBar * 60.0 / BeatsPerMinute; }
    static engine::PcmSound Make(double peakDbfs);
};

/*
 * Builds the background loop by adding three layers to one LoopTrack, then hands the interleaved
 * result to SoundFinisher for scaling. Pads and bass walk the same chord table, so they change
 * harmony together, while the melody has its own table, timed in beats from the start of the loop.
 * Late notes run past the end of the last bar, where a plain Track would cut them off.
 */
#include "MusicLoop.h"

#include <array>
#include <cmath>
#include <vector>

#include "Envelope.h"
#include "HarmonicTone.h"
#include "Instruments.h"
#include "LoopTrack.h"
#include "NoiseSource.h"
#include "Oscillator.h"
#include "Pitch.h"
#include "SoundFinisher.h"
#include "SynthConstants.h"
#include "Track.h"

namespace {

// One beat in seconds: 60 / 80 = 0.75.
constexpr double Beat = 60.0 / MusicLoop::BeatsPerMinute;

// Note numbers for Pitch::Hz. In each bar the bass part plays bass and then fifth, while the four
// pad notes sound together.
struct Chord {
    int bass;
    int fifth;
    std::array<int, 4> pad;
};

// Two bars each.
constexpr std::array<Chord, 4> Progression = {{
    {48, 55, {60, 64, 67, 71}},  // Cmaj7
    {45, 52, {57, 60, 64, 67}},  // Am7
    {41, 48, {53, 57, 60, 64}},  // Fmaj7
    {43, 50, {55, 59, 62, 64}},  // G6
}};

struct MelodyNote {
    // Start and length are in beats. Velocity scales the gain, so 0.9 gives 0.3 * 0.9 = 0.27.
    double beat;
    int note;
    double beats;
    double velocity;
};

// Pentatonic, mostly stepwise, a phrase per two bars; the last note leads back to the first.
constexpr MelodyNote Melody[] = {
    {0, 79, 1, 0.9},    {1, 76, 1, 0.7},     {2, 74, 1, 0.75},  {3, 76, 1, 0.7},
    {4, 72, 2.5, 0.85}, {6.5, 74, 0.5, 0.6}, {7, 76, 1, 0.7},   {8, 76, 1, 0.85},
    {9, 72, 1, 0.7},    {10, 69, 1, 0.75},   {11, 72, 1, 0.7},  {12, 76, 3, 0.85},
    {15, 79, 1, 0.65},  {16, 81, 1, 0.9},    {17, 79, 1, 0.7},  {18, 76, 1, 0.75},
    {19, 72, 1, 0.7},   {20, 74, 1, 0.8},    {21, 76, 2, 0.75}, {23, 72, 1, 0.65},
    {24, 74, 1, 0.8},   {25, 76, 1, 0.7},    {26, 79, 1, 0.75}, {27, 81, 1, 0.75},
    {28, 79, 2, 0.85},  {30, 76, 1, 0.65},   {31, 74, 1, 0.6},
};

// A soft pad note: two voices a few cents apart, slow in and slow out.
std::vector<double> PadNote(double hz, double seconds, double release, double phase) {
    Oscillator low(phase);
    Oscillator high(1.0 - phase);
    const HarmonicTone tone(5, 2.3);
    // Five cents each way puts the voices ten cents apart, which near 440 Hz is a slow beating of
    // about 2.5 Hz.
    const double lowHz = Pitch::Cents(hz, -5.0);
    const double highHz = Pitch::Cents(hz, 5.0);
    return Track::Render(seconds, [&](double t, std::size_t) {
        const double sum = tone.At(low.Step(lowHz), lowHz) + tone.At(high.Step(highHz), highHz);
        return 0.5 * sum * Envelope::Swell(t, 1.4, seconds, release);
    });
}

void AddPads(LoopTrack& track) {
    constexpr double ChordSeconds = 2 * MusicLoop::BeatsPerBar * Beat;
    // A pad lasts 6 + 2 = 8 s, so it fades out under the next chord. The last one starts at 18 s
    // and runs to 26 s, past the 24 s loop.
    constexpr double Release = 2.0;
    // One draw per pad note sets its phase, so reordering these loops changes the sound.
    NoiseSource random(91);
    for (std::size_t c = 0; c < Progression.size(); ++c) {
        for (std::size_t v = 0; v < 4; ++v) {
            // Places the four voices at -0.6, -0.2, 0.2 and 0.6.
            const double pan = -0.6 + 0.4 * static_cast<double>(v);
            track.Add(static_cast<double>(c) * ChordSeconds,
                      PadNote(Pitch::Hz(Progression[c].pad[v]), ChordSeconds + Release, Release,
                              random.Unit()),
                      0.16, pan);
        }
    }
}

void AddBass(LoopTrack& track) {
    constexpr double ChordSeconds = 2 * MusicLoop::BeatsPerBar * Beat;
    for (std::size_t c = 0; c < Progression.size(); ++c) {
        for (int bar = 0; bar < 2; ++bar) {
            // The second bar of the second chord starts at 6 + 1 * 4 * 0.75 = 9 s.
            const double start =
                static_cast<double>(c) * ChordSeconds + bar * MusicLoop::BeatsPerBar * Beat;
            track.Add(start, Instruments::Bass(Pitch::Hz(Progression[c].bass), 2 * Beat), 0.42,
                      0.0);
            track.Add(start + 2 * Beat,
                      Instruments::Bass(Pitch::Hz(Progression[c].fifth), 2 * Beat), 0.32, 0.0);
        }
    }
}

void AddMelody(LoopTrack& track) {
    // The melody gets its own track so that it alone is echoed, not the pads and bass already in
    // the mix.
    LoopTrack dry(track.Frames());
    for (const MelodyNote& n : Melody) {
        const double seconds = n.beats * Beat + 0.9;  // rings on after the next note starts
        dry.Add(n.beat * Beat, Instruments::Celesta(Pitch::Hz(n.note), seconds), 0.3 * n.velocity,
                0.15);
    }
    track.Mix(dry);
    track.AddEchoesOf(dry, 0.75 * Beat, 0.38, 6);
}

}  // namespace

engine::PcmSound MusicLoop::Make(double peakDbfs) {
    // 24 s * 44100 = 1,058,400 frames.
    const auto frames = static_cast<std::size_t>(std::lround(Seconds() * SampleRate));
    LoopTrack mix(frames);
    AddPads(mix);
    AddBass(mix);
    AddMelody(mix);
    return SoundFinisher::Loop(mix.Interleaved(), peakDbfs);
}

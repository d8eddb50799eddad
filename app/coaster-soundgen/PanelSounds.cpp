/*
 * Composes each sound by rendering notes and adding them to a Track of fixed length at chosen
 * start times. Ready-made instruments supply most notes; the gliding or swelling ones are rendered
 * here sample by sample, with oscillators that live outside the lambda so their phase carries on
 * between samples. Whatever runs past a track's length is dropped by Track::Add, so start times
 * and track lengths have to be changed together.
 */
#include "PanelSounds.h"

#include <cmath>

#include "Envelope.h"
#include "HarmonicTone.h"
#include "Instruments.h"
#include "NoiseSource.h"
#include "Oscillator.h"
#include "Pitch.h"
#include "Track.h"

namespace {

// Bell twinkles at random moments and notes of a pentatonic scale.
void AddSparkles(Track& track, double from, double to, int count, std::uint64_t seed, double gain) {
    const double scale[] = {96, 98, 100, 103, 105, 108};  // C7 D7 E7 G7 A7 C8
    NoiseSource random(seed);
    for (int i = 0; i < count; ++i) {
        // Each sparkle takes three draws in a fixed order: time, note, loudness. Raising count
        // therefore leaves the earlier sparkles as they were.
        const double at = from + (to - from) * random.Unit();
        // Unit stays below 1, so the product stays below 5.999 and truncates to an index of 0 to
        // 5. A longer scale needs a larger factor.
        const auto note = scale[static_cast<int>(random.Unit() * 5.999)];
        // The random part keeps each sparkle between half and full gain.
        track.Add(at, Instruments::Bell(Pitch::Hz(note), 0.08, 0.22),
                  gain * (0.5 + 0.5 * random.Unit()));
    }
}

}  // namespace

std::vector<double> PanelSounds::LevelNodeSelect() {
    Track track(0.42);
    track.Add(0.0, Instruments::Marimba(Pitch::Hz(76), 0.3), 0.8);    // E5
    track.Add(0.08, Instruments::Marimba(Pitch::Hz(83), 0.34), 1.0);  // B5
    return track.samples();
}

std::vector<double> PanelSounds::LevelWin() {
    Track track(1.9);
    const double run[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i) {
        track.Add(0.11 * i, Instruments::Horn(Pitch::Hz(run[i]), 0.2), 0.5);
    }
    // The chord lands where a fourth note of the run would: 3 * 0.11 = 0.33 s.
    for (double note : {72.0, 76.0, 79.0, 84.0}) {  // C major, held
        track.Add(0.33, Instruments::Horn(Pitch::Hz(note), 1.5), 0.3);
    }
    track.Add(0.33, Instruments::Bell(Pitch::Hz(96), 0.6, 1.4), 0.25);
    AddSparkles(track, 0.4, 1.3, 9, 71, 0.12);
    return track.samples();
}

std::vector<double> PanelSounds::LevelLose() {
    Track track(1.7);
    const double notes[] = {67, 66, 65};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i) {
        track.Add(0.3 * i, Instruments::Horn(Pitch::Hz(notes[i]), 0.28), 0.5);
    }
    // the last note (E4) sags and wobbles
    Oscillator oscillator;
    // The wobble needs its own oscillator, as it runs at 6 Hz while the other follows the note.
    Oscillator wobble;
    const HarmonicTone tone(8, 1.9);
    const auto last = Track::Render(0.78, [&](double t, std::size_t) {
        // Slides down 1.2 semitones over 0.7 s and then holds. Halfway, at 0.35 s, the factor is
        // 2^(-0.6 / 12), about 0.966.
        const double sag = std::pow(2.0, -1.2 * std::min(t / 0.7, 1.0) / 12.0);
        // The wobble moves the pitch by 1.2 percent either way, six times a second.
        const double f = Pitch::Hz(64) * sag * (1.0 + 0.012 * Oscillator::Sine(wobble.Step(6.0)));
        const double fading = 0.6 + 0.4 * Envelope::Decay(t, 0.25);
        return 0.45 * tone.At(oscillator.Step(f), f) * fading *
               Envelope::Swell(t, 0.03, 0.78, 0.45);
    });
    // Takes the next 0.3 s step after the three notes and ends at 0.9 + 0.78 = 1.68 s, inside the
    // 1.7 s track.
    track.Add(0.9, last);
    return track.samples();
}

std::vector<double> PanelSounds::LevelCompletion() {
    Track track(1.15);
    for (double note : {67.0, 71.0, 74.0}) {  // G major
        track.Add(0.0, Instruments::Marimba(Pitch::Hz(note), 0.22), 0.4);
    }
    // G major resolving to C major makes the cadence; the second chord enters 0.2 s after the
    // first.
    for (double note : {72.0, 76.0, 79.0, 84.0}) {  // C major
        track.Add(0.2, Instruments::Bell(Pitch::Hz(note), 0.45, 0.95), 0.3);
    }
    return track.samples();
}

std::vector<double> PanelSounds::ChestGranted() {
    Track track(1.45);
    Oscillator low;
    const auto thump = Track::Render(0.6, [&](double t, std::size_t) {
        // The frequency changes with every sample, which is why the phase is stepped rather than
        // computed from t.
        const double hz = 60.0 + 70.0 * Envelope::Decay(t, 0.05);
        return Oscillator::Sine(low.Step(hz)) * Envelope::Strike(t, 0.004, 0.11);
    });
    track.Add(0.0, thump);
    const double run[] = {84, 86, 88, 91, 93, 96, 98, 100};  // pentatonic, rising
    // The last bell starts at 0.08 + 7 * 0.045 = 0.395 s, just after the shimmer comes in at 0.35
    // s.
    for (int i = 0; i < 8; ++i) {
        track.Add(0.08 + 0.045 * i, Instruments::Bell(Pitch::Hz(run[i]), 0.3, 0.8), 0.3);
    }
    Oscillator root;
    Oscillator fifth;
    Oscillator tremolo;
    const auto shimmer = Track::Render(1.1, [&](double t, std::size_t) {
        const double f = Pitch::Hz(96);
        const double tone =
            Oscillator::Sine(root.Step(f)) + 0.5 * Oscillator::Sine(fifth.Step(1.5 * f));
        // Tremolo between 0.5 and 1.0, nine times a second.
        const double trem = 0.75 + 0.25 * Oscillator::Sine(tremolo.Step(9.0));
        return 0.12 * tone * trem * Envelope::Swell(t, 0.15, 1.1, 0.7);
    });
    track.Add(0.35, shimmer);
    return track.samples();
}

std::vector<double> PanelSounds::RewardsObtained() {
    Track track(1.35);
    // One oscillator for each chord note: a shared one would be advanced four times per sample and
    // mix up the pitches.
    std::vector<Oscillator> voices(4);
    const double chord[] = {77, 81, 84, 89};  // F5 A5 C6 F6
    const HarmonicTone tone(4, 2.0);
    const auto swell = Track::Render(1.3, [&](double t, std::size_t) {
        double sum = 0.0;
        for (int v = 0; v < 4; ++v) {
            const double f = Pitch::Hz(chord[v]);
            sum += tone.At(voices[v].Step(f), f);
        }
        return 0.22 * sum * Envelope::Swell(t, 0.16, 1.3, 0.8);
    });
    track.Add(0.0, swell);
    AddSparkles(track, 0.1, 1.0, 12, 81, 0.2);
    return track.samples();
}

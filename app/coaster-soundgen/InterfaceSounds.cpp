/*
 * Builds the interface's effects from swept sines, filtered noise and notes of Instruments. Single
 * gestures are one Track::Render call, while sounds of two notes or ticks are laid on a Track
 * whose length leaves room for the last part to finish. Oscillators and filters are local to each
 * call, so nothing carries over between sounds.
 */
#include "InterfaceSounds.h"

#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Instruments.h"
#include "NoiseSource.h"
#include "Oscillator.h"
#include "Pitch.h"
#include "StateVariableFilter.h"
#include "Track.h"

std::vector<double> InterfaceSounds::ButtonClick() {
    Oscillator body;
    NoiseSource noise(11);
    StateVariableFilter filter;
    return Track::Render(0.09, [&](double t, std::size_t) {
        // The pitch falls from 1650 Hz towards 1150 Hz within a few hundredths of a second, which
        // makes the tap.
        const double hz = 1150.0 + 500.0 * Envelope::Decay(t, 0.012);
        const double tone = Oscillator::Sine(body.Step(hz)) * Envelope::Strike(t, 0.001, 0.014);
        const double snap =
            filter.Process(noise.Next(), 3200.0, 1.2).band * Envelope::Strike(t, 0.0005, 0.004);
        return 0.8 * tone + 0.6 * snap;
    });
}

std::vector<double> InterfaceSounds::SettingsToggle() {
    auto tick = [](double hz, double tau, std::uint64_t seed) {
        Oscillator body;
        NoiseSource noise(seed);
        StateVariableFilter filter;
        // Captured by copy and mutable, so the render advances its own oscillator, noise and
        // filter.
        return Track::Render(0.07, [=](double t, std::size_t) mutable {
            const double click = filter.Process(noise.Next(), hz * 2.0, 2.0).band *
                                 Envelope::Strike(t, 0.0004, 0.003);
            return 0.7 * Oscillator::Sine(body.Step(hz)) * Envelope::Strike(t, 0.001, tau) +
                   0.5 * click;
        });
    };
    Track track(0.16);
    track.Add(0.0, tick(2300.0, 0.008, 21));
    // Overlaps the end of the first tick by 15 ms; its own seed gives it different noise.
    track.Add(0.055, tick(1500.0, 0.012, 22), 0.8);
    return track.samples();
}

std::vector<double> InterfaceSounds::MenuSelect() {
    Track track(0.26);
    track.Add(0.0, Instruments::Blip(Pitch::Hz(81), 0.045, 0.14), 0.8);  // A5
    // Starting at 0.07 s and lasting 0.19 s, this note ends exactly with the track.
    track.Add(0.07, Instruments::Blip(Pitch::Hz(86), 0.06, 0.19), 0.9);  // D6
    return track.samples();
}

std::vector<double> InterfaceSounds::ItemPopIn() {
    Oscillator oscillator;
    return Track::Render(0.16, [&](double t, std::size_t) {
        // Triples the pitch in 60 ms and then holds it: 380 Hz at first, about 658 Hz at 30 ms,
        // 1140 Hz from 60 ms on.
        const double hz = 380.0 * std::pow(3.0, std::min(t / 0.06, 1.0));
        const double phase = oscillator.Step(hz);
        // Doubling the same phase gives an octave locked to the main tone without a second
        // oscillator.
        const double tone = Oscillator::Sine(phase) + 0.18 * Oscillator::Sine(2.0 * phase);
        return tone * Envelope::Strike(t, 0.003, 0.035);
    });
}

std::vector<double> InterfaceSounds::PanelSlide() {
    NoiseSource noise(31);
    StateVariableFilter low;
    StateVariableFilter high;
    constexpr double Length = 0.38;
    return Track::Render(Length, [&](double t, std::size_t) {
        const double x = t / Length;
        // The power of 0.8 brings the sweep's 2750 Hz peak forward to about 0.16 s, ahead of the
        // loudest point at 0.19 s.
        const double sweep = 450.0 + 2300.0 * std::sin(std::numbers::pi * std::pow(x, 0.8));
        // Drawn once per sample, so that both filters work on the same noise.
        const double air = noise.Next();
        const double body = low.Process(air, sweep, 1.4).band;
        const double hiss = high.Process(air, sweep * 2.2, 0.8).band;
        const double swell = std::pow(std::sin(std::numbers::pi * x), 2.0);
        return (body + 0.35 * hiss) * swell;
    });
}

std::vector<double> InterfaceSounds::CoinPopIn() {
    Track track(0.46);
    track.Add(0.0, Instruments::Bell(Pitch::Hz(83), 0.05, 0.075), 0.7);   // B5
    // Enters 10 ms before the first note ends and stops at 0.455 s, just inside the track.
    track.Add(0.065, Instruments::Bell(Pitch::Hz(88), 0.16, 0.39), 1.0);  // E6
    return track.samples();
}

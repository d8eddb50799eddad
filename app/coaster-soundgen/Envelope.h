#pragma once

// Gain curves of time in seconds. Every curve is smooth, so nothing that uses them clicks.
class Envelope {
public:
    // 0 before t = 0, rising along half a cosine to 1 at t = seconds.
    static double Rise(double t, double seconds);
    // 1 until start, falling along half a cosine to 0 at start + seconds.
    static double Fall(double t, double start, double seconds);
    // exp(-t / tau) from t = 0; 0 before.
    static double Decay(double t, double tau);
    // A struck sound: Rise over attack, then Decay.
    static double Strike(double t, double attack, double tau);
    // Rise over attack, hold, Fall over release ending at length.
    static double Swell(double t, double attack, double length, double release);
};

#pragma once

#include <chrono>

namespace engine {

// Seconds since the clock began. The game uses the real clock, tests and headless runs the manual one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    // Called once per frame before it starts; a manual clock steps here.
    virtual void BeginFrame() {}
    // Whether the frame loop should sleep to hold the target frame rate.
    virtual bool Paced() const = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool Paced() const override { return true; }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Advances by a fixed step per frame (1/60 s by default), or by hand.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 60.0) : step(step) {}
    double Now() const override { return now; }
    void BeginFrame() override { now += step; }
    bool Paced() const override { return false; }
    void Advance(double seconds) { now += seconds; }
    void SetStep(double seconds) { step = seconds; }
    double Step() const { return step; }

private:
    double now = 0.0;
    double step;
};

}  // namespace engine

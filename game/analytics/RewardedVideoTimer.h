#pragma once

#include <cstdint>
#include <optional>

// How long a rewarded ad was on screen: started at the show, held while the application is in
// the background, read and stopped at the close. Times are seconds of real time.
class RewardedVideoTimer {
public:
    void Start(double now) {
        startedAt = now;
        pausedAt.reset();
        pausedFor = 0.0;
    }
    void Pause(double now) {
        if (startedAt && !pausedAt) {
            pausedAt = now;
        }
    }
    void Resume(double now) {
        if (startedAt && pausedAt) {
            pausedFor += now - *pausedAt;
            pausedAt.reset();
        }
    }
    // The milliseconds on screen, 0 when it never started; the timer stops.
    std::int64_t Stop(double now) {
        if (!startedAt) {
            return 0;
        }
        const double end = pausedAt ? *pausedAt : now;
        const double seconds = end - *startedAt - pausedFor;
        startedAt.reset();
        pausedAt.reset();
        return seconds > 0.0 ? static_cast<std::int64_t>(seconds * 1000.0 + 0.5) : 0;
    }
    bool Running() const { return startedAt.has_value(); }

private:
    std::optional<double> startedAt;
    std::optional<double> pausedAt;
    double pausedFor = 0.0;
};

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// A mono sound under construction: parts are rendered and added at their start times.
class Track {
public:
    explicit Track(double seconds);

    // Every rendered part fades out over its last moments, so cutting it off never clicks.
    static constexpr double EndFadeSeconds = 0.004;

    // Fills seconds of sound from fn(t, i): t in seconds from the part's start, i the sample.
    static std::vector<double> Render(double seconds,
                                      const std::function<double(double t, std::size_t i)>& fn);

    void Add(double atSeconds, const std::vector<double>& part, double gain = 1.0);
    std::vector<double>& samples() { return data; }
    const std::vector<double>& samples() const { return data; }

private:
    std::vector<double> data;
};

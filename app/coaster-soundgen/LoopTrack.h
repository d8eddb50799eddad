#pragma once

#include <cstddef>
#include <vector>

// A stereo loop under construction. Whatever runs past the end carries on from the start, so
// the finished loop repeats without a seam.
class LoopTrack {
public:
    explicit LoopTrack(std::size_t frames) : left(frames, 0.0), right(frames, 0.0) {}

    std::size_t Frames() const { return left.size(); }
    // Adds a mono part at a start time, panned from -1 (left) to 1 (right) at equal power.
    void Add(double atSeconds, const std::vector<double>& part, double gain, double pan);
    void Mix(const LoopTrack& other);
    // Echoes of dry, each later by delaySeconds, weaker by feedback, and alternating between the
    // sides; they wrap round the loop like everything else.
    void AddEchoesOf(const LoopTrack& dry, double delaySeconds, double feedback, int count);

    // Left and right samples, interleaved.
    std::vector<double> Interleaved() const;

private:
    std::vector<double> left;
    std::vector<double> right;
};

/*
 * Builds the offsets of a shake or a punch as a list of swing peaks, then samples a smooth curve
 * through them that starts and ends at zero. Shake and Punch do the random and scaling work once,
 * so Sample is a cheap lookup that gives the same result for the same t. The vector can be passed
 * from a finished path to a new one through TakeStorage.
 */
#include "engine/tween/OffsetPath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Directions of a shake, kept within the axes that have a strength, so a flat shake stays flat
// and every swing moves the full strength.
class SwingDirections {
public:
    explicit SwingDirections(const Vector3& strength) {
        for (int axis = 0; axis < 3; ++axis) {
            if (strength[axis] != 0.0f) {
                // Packs the active axes to the front: strength (0, 5, 2) gives axes 1 and 2 and a
                // count of 2.
                axes[activeCount++] = axis;
            }
        }
    }

    bool Still() const { return activeCount == 0; }

    Vector3 First() const {
        if (activeCount == 1) {
            return Axis(0) * (Random::Value() < 0.5f ? -1.0f : 1.0f);
        }
        if (activeCount == 2) {
            return InPlane(Random::Range(0.0f, 360.0f));
        }
        // A uniform height with a uniform angle spreads directions evenly over the sphere; the max
        // keeps rounding from giving sqrt a negative number.
        float z = Random::Range(-1.0f, 1.0f);
        float angle = glm::radians(Random::Range(0.0f, 360.0f));
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(angle), r * std::sin(angle), z};
    }

    // The reversal of `previous`, turned by `degrees`.
    Vector3 Next(const Vector3& previous, float degrees) const {
        Vector3 back = -previous;
        if (activeCount == 1) {
            // A line has two directions, so a turn past 90 degrees counts as staying on the same
            // side.
            return std::fabs(degrees) > 90.0f ? previous : back;
        }
        if (activeCount == 2) {
            float angle = glm::degrees(std::atan2(back[axes[1]], back[axes[0]]));
            return InPlane(angle + degrees);
        }
        // Crossing nearly parallel vectors gives almost zero, which cannot be normalised, so
        // another helper is taken when back lies close to the x axis.
        Vector3 helper = std::fabs(back.x) < 0.9f ? Vectors::Right : Vectors::Up;
        Vector3 side = glm::normalize(glm::cross(back, helper));
        // Spinning side about back picks a random pivot at right angles to it, so the turn below
        // tilts back by exactly degrees.
        Quaternion spin = Quaternions::AngleAxis(Random::Range(0.0f, 360.0f), back);
        Vector3 pivot = spin * side;
        return glm::normalize(Quaternions::AngleAxis(degrees, pivot) * back);
    }

private:
    Vector3 Axis(int i) const {
        Vector3 v{0.0f};
        v[axes[i]] = 1.0f;
        return v;
    }
    Vector3 InPlane(float degrees) const {
        float a = glm::radians(degrees);
        return Axis(0) * std::cos(a) + Axis(1) * std::sin(a);
    }

    int axes[3] = {0, 0, 0};
    int activeCount = 0;
};

// Flat at both ends, so the motion slows to a stop at each peak instead of turning sharply.
float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

int OffsetPath::SwingCount(float duration, float vibrato) {
    // Vibrato 10 over 0.5 gives 5 swings. The clamp ensures at least one, which later divisions by
    // count rely on.
    float swings = std::isfinite(vibrato) ? vibrato * duration : 1.0f;
    return static_cast<int>(std::lround(std::clamp(swings, 1.0f, 10000.0f)));
}

OffsetPath::OffsetPath(std::vector<Vector3> storage, int count) : swings(std::move(storage)) {
    swings.clear();
    // clear keeps the capacity, and rounding up (5 swings reserve 8) lets reused storage fit more
    // paths without allocating.
    swings.reserve(std::bit_ceil(static_cast<std::size_t>(count)));
}

std::vector<Vector3> OffsetPath::TakeStorage() && {
    return std::move(swings);
}

OffsetPath OffsetPath::Shake(float duration, const ShakeSettings& settings,
                             std::vector<Vector3> storage) {
    int count = SwingCount(duration, settings.vibrato);
    OffsetPath path(std::move(storage), count);
    // Filled with zeros first, so a shake without strength returns here as a still path, before
    // any random number is drawn.
    path.swings.assign(static_cast<std::size_t>(count), Vector3{0.0f});
    SwingDirections directions(settings.strength);
    if (directions.Still()) {
        return path;
    }
    float randomness =
        std::isfinite(settings.randomness) ? std::clamp(settings.randomness, 0.0f, 180.0f) : 0.0f;
    bool harmonic = settings.randomnessMode == ShakeRandomness::Harmonic;
    Vector3 direction = directions.First();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Harmonic shares the randomness among the swings: 90 over 10 swings allows 9 degrees
            // either way per turn.
            float spread = harmonic ? randomness / static_cast<float>(count) : randomness;
            direction = directions.Next(direction, Random::Range(-spread, spread));
        }
        // Four swings fade as 1, 0.75, 0.5, 0.25; the return to zero is left to Sample's last
        // segment.
        float amplitude = settings.fadeOut ? 1.0f - static_cast<float>(i) / count : 1.0f;
        // The product is per axis, and direction itself stays unscaled for the next turn.
        path.swings[static_cast<std::size_t>(i)] = direction * settings.strength * amplitude;
    }
    return path;
}

OffsetPath OffsetPath::Punch(float duration, const PunchSettings& settings,
                             std::vector<Vector3> storage) {
    int count = SwingCount(duration, settings.vibrato);
    OffsetPath path(std::move(storage), count);
    float elasticity =
        std::isfinite(settings.elasticity) ? std::clamp(settings.elasticity, 0.0f, 1.0f) : 1.0f;
    for (int i = 0; i < count; ++i) {
        float amplitude = 1.0f - static_cast<float>(i) / count;
        // Odd swings go the other way, scaled by elasticity. With 4 swings and 0.5 the factors are
        // 1, -0.375, 0.5, -0.125.
        float side = i % 2 == 0 ? 1.0f : -elasticity;
        path.swings.push_back(settings.punch * (amplitude * side));
    }
    return path;
}

Vector3 OffsetPath::Sample(float t) const {
    // Written as a negation so that a NaN t also gives zero.
    if (!(t > 0.0f) || t >= 1.0f || swings.empty()) {
        return Vector3{0.0f};
    }
    // One segment more than there are swings, for the way out and back. With 4 swings, t = 0.3
    // gives x = 1.5: halfway from the first swing to the second.
    std::size_t segments = swings.size() + 1;
    float x = t * static_cast<float>(segments);
    // Rounding can lift x to the segment count for t just below 1, which would index past the end.
    std::size_t segment = std::min(static_cast<std::size_t>(x), segments - 1);
    float local = SmoothStep(x - static_cast<float>(segment));
    Vector3 from = segment == 0 ? Vector3{0.0f} : swings[segment - 1];
    Vector3 to = segment == swings.size() ? Vector3{0.0f} : swings[segment];
    return from + (to - from) * local;
}

}  // namespace engine

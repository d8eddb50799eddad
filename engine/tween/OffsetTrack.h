#pragma once

#include <cmath>
#include <concepts>

#include "engine/math/Quaternion.h"
#include "engine/tween/OffsetPath.h"
#include "engine/tween/TweenFunction.h"

namespace engine {

// Drives a shake or punch: the value at rest plus the path's offset (for rotations the offset is
// a turn in Euler degrees after the rest rotation). At both ends it sets the rest value itself,
// so a finished shake leaves the target exactly where it was.
template <typename T>
requires std::same_as<T, Vector3> || std::same_as<T, Quaternion>
struct OffsetTrack {
    TweenFunction<T()> getter;
    TweenFunction<void(const T&)> setter;
    OffsetPath path;
    bool snapping = false;
    T rest{};

    void Capture() { rest = getter(); }

    void Apply(float progress) {
        if (!(progress > 0.0f) || progress >= 1.0f) {
            setter(rest);
            return;
        }
        Vector3 offset = path.Sample(progress);
        if constexpr (std::same_as<T, Vector3>) {
            Vector3 value = rest + offset;
            setter(snapping ? glm::round(value) : value);
        } else {
            setter(
                glm::normalize(rest * Quaternions::Euler(snapping ? glm::round(offset) : offset)));
        }
    }
};

}  // namespace engine

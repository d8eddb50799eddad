#pragma once

#include <cmath>
#include <concepts>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Quaternion> ||
    std::same_as<T, Color>;

// Values that add up, so several additive tweens can work on one target together.
template <typename T>
concept AdditiveTweenValue = TweenValue<T> && !std::same_as<T, Quaternion>;

// The arithmetic a tween needs of its value type. Rotations compose instead of adding: a
// relative rotation turns the start rotation further by the given one (in local space).
template <TweenValue T>
struct TweenValueMath {
    static T Zero() {
        if constexpr (std::same_as<T, Quaternion>) {
            return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        } else {
            return T{};
        }
    }

    // Unclamped, so overshooting eases go past the end.
    static T Lerp(const T& from, const T& to, float t) {
        if constexpr (std::same_as<T, int>) {
            return from + static_cast<int>(std::lround(static_cast<double>(to - from) * t));
        } else if constexpr (std::same_as<T, Quaternion>) {
            return Quaternions::SlerpUnclamped(from, to, t);
        } else if constexpr (std::same_as<T, Color>) {
            return Color::Lerp(from, to, t);
        } else {
            return from + (to - from) * t;
        }
    }

    static T Add(const T& a, const T& b) {
        if constexpr (std::same_as<T, Quaternion>) {
            return glm::normalize(a * b);
        } else if constexpr (std::same_as<T, Color>) {
            return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
        } else {
            return a + b;
        }
    }

    static T Subtract(const T& a, const T& b) requires AdditiveTweenValue<T> {
        if constexpr (std::same_as<T, Color>) {
            return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
        } else {
            return a - b;
        }
    }

    // `value` moved on by `cycles` times the change from `from` to `to` (incremental loops).
    static T Advance(const T& value, const T& from, const T& to, int cycles) {
        if (cycles == 0) {
            return value;
        }
        if constexpr (std::same_as<T, Quaternion>) {
            Quaternion step = glm::normalize(to * glm::inverse(from));
            float angle = glm::angle(step);
            if (angle < 1e-6f) {
                return value;
            }
            Quaternion turned = glm::angleAxis(angle * static_cast<float>(cycles), glm::axis(step));
            return glm::normalize(turned * value);
        } else if constexpr (std::same_as<T, Color>) {
            float k = static_cast<float>(cycles);
            return {value.r + (to.r - from.r) * k, value.g + (to.g - from.g) * k,
                    value.b + (to.b - from.b) * k, value.a + (to.a - from.a) * k};
        } else if constexpr (std::same_as<T, int>) {
            return value + (to - from) * cycles;
        } else {
            return value + (to - from) * static_cast<float>(cycles);
        }
    }

    // How far apart two values are (degrees for rotations), for speed-based tweens.
    static float Distance(const T& a, const T& b) {
        if constexpr (std::same_as<T, float> || std::same_as<T, int>) {
            return std::fabs(static_cast<float>(b - a));
        } else if constexpr (std::same_as<T, Quaternion>) {
            return Quaternions::Angle(a, b);
        } else if constexpr (std::same_as<T, Color>) {
            return glm::length(Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
        } else {
            return glm::length(b - a);
        }
    }
};

}  // namespace engine

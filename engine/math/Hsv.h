#pragma once

#include "engine/math/Color.h"

namespace engine {

// Hue, saturation and value, each in [0, 1].
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;

    static Hsv FromColor(const Color& color);
    Color ToColor(float alpha = 1.0f) const;
};

}  // namespace engine

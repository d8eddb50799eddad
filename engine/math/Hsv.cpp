/*
 * Converts between RGB and hue, saturation and value, with hue as a fraction of a full turn. Alpha
 * is not kept, so ToColor takes it as an argument.
 */
#include "engine/math/Hsv.h"

#include <algorithm>
#include <cmath>

namespace engine {

Hsv Hsv::FromColor(const Color& c) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    float delta = maxC - minC;
    Hsv out;
    out.v = maxC;
    out.s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue, and going on would divide by zero.
    if (delta <= 0.0f) {
        out.h = 0.0f;
        return out;
    }
    float h;
    if (maxC == c.r) {
        h = (c.g - c.b) / delta;
    } else if (maxC == c.g) {
        h = 2.0f + (c.b - c.r) / delta;
    } else {
        h = 4.0f + (c.r - c.g) / delta;
    }
    h /= 6.0f;
    // Reds leaning towards blue come out negative: (1, 0, 0.5) gives about -0.083, wrapped to
    // 0.917.
    out.h = h < 0.0f ? h + 1.0f : h;
    return out;
}

Color Hsv::ToColor(float alpha) const {
    float hue = h - std::floor(h);
    float sector = hue * 6.0f;
    // A tiny negative hue can round up to 1 above, making sector 6; the remainder brings it back
    // to 0.
    int i = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

}  // namespace engine

#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner (y up).
struct Rect2D {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }

    // Edges count as inside, so a tap on a shared border is not lost between two rectangles.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }

    static Rect2D FromMinMax(const Vector2& lo, const Vector2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
        Vector2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vector2 hi{std::min(a.x + a.width, b.x + b.width),
                   std::min(a.y + a.height, b.y + b.height)};
        return FromMinMax(lo, glm::max(lo, hi));
    }

    friend bool operator==(const Rect2D&, const Rect2D&) = default;
};

}  // namespace engine

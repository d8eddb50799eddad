/*
 * Holds a table of simple shapes, one entry per ColorName value, and looks them up by that value.
 * Small helpers produce convex outlines, and a shape that is not convex, such as a star or a ring,
 * is put together from several of them. Convexity matters because PrintBuilder fans each outline
 * out from its first point. The table is built on first use and then kept, so the references
 * handed out stay valid.
 */
#include "game/look/MarkerShapes.h"

#include <array>
#include <cmath>

namespace {
using Outline = std::vector<engine::Vector2>;
using Shape = std::vector<Outline>;

constexpr float Pi = 3.14159265358979f;

// Runs counter-clockwise and does not repeat the first point at the end.
Outline Circle(engine::Vector2 centre, float radius, int segments = 20) {
    Outline points;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(centre + radius * engine::Vector2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Builds the corners from two turned half axes. For 1.12 × 0.28 at 45 degrees these are (0.40,
// 0.40) and (−0.10, 0.10), so the furthest corner coordinate is about 0.495.
Outline Rect(float width, float height, float degrees = 0.0f) {
    const float a = degrees * Pi / 180.0f;
    const engine::Vector2 u(std::cos(a) * width * 0.5f, std::sin(a) * width * 0.5f);
    const engine::Vector2 v(-std::sin(a) * height * 0.5f, std::cos(a) * height * 0.5f);
    return {-u - v, u - v, u + v, -u + v};
}

// Two overlapping circles make the lobes, and a four-cornered piece fills the space between them
// and forms the tip.
Shape Heart() {
    return {Circle({-0.2f, 0.14f}, 0.25f),
            Circle({0.2f, 0.14f}, 0.25f),
            {{-0.44f, 0.06f}, {0.0f, -0.46f}, {0.44f, 0.06f}, {0.0f, 0.2f}}};
}

Shape Star() {
    constexpr float outer = 0.52f;
    constexpr float inner = 0.22f;
    // Steps are 36 degrees apart, counted from the top: even steps are used for tips, odd ones for
    // the inner corners.
    auto at = [](float radius, int step) {
        const float a = Pi * 0.5f + 2.0f * Pi * static_cast<float>(step) / 10.0f;
        return engine::Vector2(std::cos(a), std::sin(a)) * radius;
    };
    Shape shape;
    Outline centre;
    for (int i = 0; i < 5; ++i) {
        centre.push_back(at(inner, 2 * i + 1));
        shape.push_back({at(inner, 2 * i - 1), at(outer, 2 * i), at(inner, 2 * i + 1)});
    }
    shape.push_back(centre);
    // The points' tips sit a little low in the square; lift the star to its middle.
    for (Outline& piece : shape) {
        // Before this the star reaches from −0.42 to 0.52 in y; subtracting 0.04 makes that −0.46
        // to 0.48.
        for (engine::Vector2& p : piece) {
            p.y -= 0.04f;
        }
    }
    return shape;
}

// A hole cannot be part of a convex outline, so the band is cut into 20 quads of 18 degrees each.
Shape Ring() {
    constexpr int segments = 20;
    constexpr float outer = 0.48f;
    constexpr float inner = 0.26f;
    Shape shape;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Pi * static_cast<float>(i) / segments;
        const float a1 = 2.0f * Pi * static_cast<float>(i + 1) / segments;
        const engine::Vector2 d0(std::cos(a0), std::sin(a0));
        const engine::Vector2 d1(std::cos(a1), std::sin(a1));
        shape.push_back({d0 * inner, d0 * outer, d1 * outer, d1 * inner});
    }
    return shape;
}

struct Entry {
    std::string_view name;
    Shape shape;
};

// In ColorName order, Null first.
const std::array<Entry, ColorNameCount>& Entries() {
    static const std::array<Entry, ColorNameCount> entries{
        Entry{"", {}},
        Entry{"heart", Heart()},
        Entry{"triangle", {{{-0.5f, -0.42f}, {0.5f, -0.42f}, {0.0f, 0.48f}}}},
        Entry{"square", {Rect(0.78f, 0.78f)}},
        Entry{"star", Star()},
        Entry{"dot", {Circle({0.0f, 0.0f}, 0.3f)}},
        Entry{"diamond", {{{0.0f, 0.52f}, {0.42f, 0.0f}, {0.0f, -0.52f}, {-0.42f, 0.0f}}}},
        Entry{"plus", {Rect(0.98f, 0.32f), Rect(0.32f, 0.98f)}},
        Entry{"cross", {Rect(1.12f, 0.28f, 45.0f), Rect(1.12f, 0.28f, -45.0f)}},
        Entry{"bar", {Rect(1.0f, 0.36f)}},
        Entry{"ring", Ring()},
    };
    return entries;
}

// Null for a value outside the table. Null the colour is inside it, with an empty name and no
// pieces.
const Entry* Find(ColorName color) {
    const auto index = static_cast<std::size_t>(color);
    return index < Entries().size() ? &Entries()[index] : nullptr;
}
}  // namespace

std::string_view MarkerShapes::Name(ColorName color) {
    const Entry* entry = Find(color);
    return entry ? entry->name : std::string_view();
}

const std::vector<std::vector<engine::Vector2>>& MarkerShapes::Pieces(ColorName color) {
    // Static so that the reference returned for an unknown colour outlives the call.
    static const Shape none;
    const Entry* entry = Find(color);
    return entry ? entry->shape : none;
}

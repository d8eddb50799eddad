#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "game/board/ColorName.h"

// One shape per passenger colour, for players who cannot tell the colours apart: solid,
// simple shapes that stay distinct in grey and at a dozen pixels. Colours that merge under a
// colour vision deficiency (red, green, yellow, orange; sky blue and aqua in grey) get shapes
// that differ most: heart, triangle, star, dot; square and bar.
class MarkerShapes {
public:
    // "heart", "triangle", … ; empty for Null or a value outside the enumeration.
    static std::string_view Name(ColorName color);
    // The shape as convex pieces (outlines of (x, y) points, y up) inside the square from
    // (−0.5, −0.5) to (0.5, 0.5); pieces may overlap. None for a colour without a shape.
    static const std::vector<std::vector<engine::Vector2>>& Pieces(ColorName color);
};

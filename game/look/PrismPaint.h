#pragma once

#include "engine/math/Color.h"

// Vertex colours of a prism: its sides, and its top and bottom caps.
struct PrismPaint {
    engine::Color side = engine::Color::White();
    engine::Color cap = engine::Color::White();
};

#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "game/board/ColorName.h"
#include "game/board/LinkedColor.h"

// The colour table of passengers and cars.
struct ColorsConfig {
    std::vector<LinkedColor> linkedColors;

    // The colour of the first entry with that name; opaque black when there is none.
    engine::Color GetColor(ColorName name) const;
    bool Contains(ColorName name) const;
};

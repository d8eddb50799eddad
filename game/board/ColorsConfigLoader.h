#pragma once

#include <string>
#include <string_view>

#include "game/board/ColorsConfigLoadResult.h"

// Reads the colour table, {"linkedColors": [{"name": "PastelRed", "color": [r, g, b, a]}, ...]}
// with components from 0 to 1. A colour name may appear once; Null has no entry.
class ColorsConfigLoader {
public:
    static ColorsConfigLoadResult LoadFile(const std::string& path);
    static ColorsConfigLoadResult LoadText(std::string_view text, const std::string& sourceName);
};

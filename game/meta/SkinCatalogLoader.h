#pragma once

#include <string>
#include <string_view>

#include "game/meta/SkinCatalogLoadResult.h"

// Reads the shop's skin list, {"skins": [{"skin": "TheGoat", "name": "Billy Goat", "price": 4800,
// "unlockedByDefault": false, "category": "Skins", "trim": [0.66, 0.58, 0.5]}, ...]}, in display
// order. Each skin may be listed once; the skin a new player's cars wear must be listed and owned
// from the start.
class SkinCatalogLoader {
public:
    static constexpr std::size_t MaxNameLength = 20;

    static SkinCatalogLoadResult LoadFile(const std::string& path);
    static SkinCatalogLoadResult LoadText(std::string_view text, const std::string& sourceName);
};

#pragma once

#include <string>
#include <vector>

#include "game/meta/SkinCardData.h"

// Either the shop's skins in display order or, when anything was wrong, only the messages.
struct SkinCatalogLoadResult {
    std::vector<SkinCardData> cards;
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

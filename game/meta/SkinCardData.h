#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "game/flow/SkinType.h"
#include "game/meta/ShopCategory.h"

// One skin of the shop as the designers describe it in content/skins.json: the car model it puts
// on the track (skinType) and the colour of that model's trim. The card's picture is the skin's
// car, drawn in code, so there is no icon file.
struct SkinCardData {
    bool unlockedByDefault = false;
    SkinType skinType = SkinType::MatchBox;
    std::int32_t price = 0;
    std::string name;
    ShopCategory category = ShopCategory::Skins;
    engine::Color trim = engine::Color::White();
};

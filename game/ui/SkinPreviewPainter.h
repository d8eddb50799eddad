#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/flow/SkinType.h"

namespace engine {
class UIElement;
}

// A skin card's picture: the skin's coaster car seen from the side, nose to the right, drawn in
// rounded shapes like the car the level builds (matchbox tray with matchsticks, goat head with
// horns, pirate boat with its hook, frog with bulging eyes), the trim in the skin's trim colour.
// It never catches a tap.
class SkinPreviewPainter {
public:
    static engine::UIElement& Paint(engine::UIElement& parent, std::string name, SkinType skin,
                                    engine::Color trim, engine::Vector2 position,
                                    engine::Vector2 size);
};

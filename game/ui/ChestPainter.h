#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/flow/ChestType.h"

namespace engine {
class UIElement;
}  // namespace engine

// Chests drawn in code on IconPainter's boxes, one look per kind: a wooden common chest, a blue
// rare one with silver bands, a purple legendary one with gold bands and a gem on its lock. An
// open chest has its lid raised over a glow. Nothing drawn here catches a tap.
class ChestPainter {
public:
    static engine::Color BodyColor(ChestType type);
    static engine::UIElement& Chest(engine::UIElement& parent, std::string name, ChestType type,
                                    engine::Vector2 position, float size, bool open = false);
    // A ring of light behind a chest that has something to give.
    static engine::UIElement& Glow(engine::UIElement& parent, std::string name,
                                   engine::Vector2 position, float size);
};

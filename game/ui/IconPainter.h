#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/flow/Powerup.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine

// The interface's small pictures made of rounded shapes and glyphs, so no art file is needed:
// coins, the padlock, the advertisement badge and the powerups' icons. Each piece is made as a
// child of the given parent, centred at the position, and never catches a tap of its own.
class IconPainter {
public:
    static const engine::Color CoinGold;
    static const engine::Color Ink;

    static engine::Image& Coin(engine::UIElement& parent, std::string name,
                               engine::Vector2 position, float diameter);
    static engine::UIElement& Padlock(engine::UIElement& parent, std::string name,
                                      engine::Vector2 position, float height);
    static engine::UIElement& PowerupIcon(engine::UIElement& parent, std::string name,
                                          Powerup powerup, engine::Vector2 position, float size);
    static engine::Text& Label(engine::UIElement& parent, std::string name, std::string text,
                               engine::Vector2 position, engine::Vector2 size, float fontSize,
                               engine::Color color);
    static engine::Image& Disc(engine::UIElement& parent, std::string name,
                               engine::Vector2 position, float diameter, engine::Color color);
    static engine::Image& Box(engine::UIElement& parent, std::string name, engine::Vector2 position,
                              engine::Vector2 size, float cornerRadius, engine::Color color);
};

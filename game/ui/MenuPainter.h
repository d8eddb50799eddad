#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class UIElement;
}  // namespace engine

// The menu screens' shapes drawn in code on IconPainter's boxes: buttons, the settings cog and
// the tab icons (house, shop bag, chest) and the loading spinner. Each piece is a child of the
// given parent, centred at the position, and only a button made here catches taps.
class MenuPainter {
public:
    static const engine::Color Cream;
    static const engine::Color Night;
    static const engine::Color Green;
    static const engine::Color Orange;
    static const engine::Color Sky;

    // A rounded box with a button; its label, if any, is a child named "Label".
    static engine::Image& Button(engine::UIElement& parent, std::string name,
                                 engine::Vector2 position, engine::Vector2 size,
                                 engine::Color color);
    static engine::UIElement& Cog(engine::UIElement& parent, std::string name,
                                  engine::Vector2 position, float diameter, engine::Color color,
                                  engine::Color hole);
    // A ring of dots fading round it, for a spinner to turn.
    static engine::UIElement& Spinner(engine::UIElement& parent, std::string name,
                                      engine::Vector2 position, float diameter,
                                      engine::Color color);
    static engine::UIElement& House(engine::UIElement& parent, std::string name,
                                    engine::Vector2 position, float size);
    static engine::UIElement& ShopBag(engine::UIElement& parent, std::string name,
                                      engine::Vector2 position, float size);
    static engine::UIElement& Chest(engine::UIElement& parent, std::string name,
                                    engine::Vector2 position, float size);
};

#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"

// The few building blocks the editor's panels are made of, in one look.
class PanelKit {
public:
    static constexpr engine::Color PanelColor{0.09f, 0.1f, 0.13f, 0.88f};
    static constexpr engine::Color HeadingColor{1.0f, 0.84f, 0.3f, 1.0f};
    static constexpr engine::Color TextColor{0.92f, 0.93f, 0.95f, 1.0f};
    static constexpr engine::Color QuietColor{0.65f, 0.68f, 0.74f, 1.0f};
    static constexpr engine::Color GoodColor{0.45f, 0.9f, 0.45f, 1.0f};
    static constexpr engine::Color WarningColor{1.0f, 0.7f, 0.25f, 1.0f};
    static constexpr engine::Color BadColor{1.0f, 0.42f, 0.38f, 1.0f};

    // A rectangle between two anchor corners, inset by the offsets (canvas units).
    static engine::Image& Panel(engine::UIElement& parent, const std::string& name,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 offsetMin, engine::Vector2 offsetMax,
                                engine::Color color = PanelColor);
    // A text filling its parent from the top, inset by the offsets, wrapping at its width.
    static engine::Text& Label(engine::UIElement& parent, const std::string& name, float size,
                               engine::Color color, engine::Vector2 offsetMin,
                               engine::Vector2 offsetMax);
    // A square at a position from the parent's top left corner.
    static engine::Image& Box(engine::UIElement& parent, const std::string& name,
                              engine::Vector2 topLeft, engine::Vector2 size, engine::Color color);
};

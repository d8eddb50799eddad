#pragma once

#include <vector>

namespace engine {
class Transform;
class UIElement;
}  // namespace engine
class RouletteSlider;

// Makes the roulette: a bar of equal zones in warm to hot colours labelled with their
// multipliers, a pointer above it, and the objects that sweep the pointer and detect the zones.
class RouletteBuilder {
public:
    static constexpr float BarWidth = 840.0f;
    static constexpr float BarHeight = 110.0f;

    // The elements go under parent, the objects under owner.
    static RouletteSlider& Build(engine::UIElement& parent, engine::Transform& owner,
                                 const std::vector<float>& multipliers);
};

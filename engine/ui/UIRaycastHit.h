#pragma once

#include <cstddef>

#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class UIElement;

// One element under a screen point. Valid until the interface tree next changes.
struct UIRaycastHit {
    UIElement* element = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPosition{0.0f};
    int sortOrder = 0;
    std::size_t drawIndex = 0;  // position in its canvas' draw order
};

}  // namespace engine

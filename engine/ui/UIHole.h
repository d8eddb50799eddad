#pragma once

#include "engine/ui/Rect2D.h"

namespace engine {

// A see-through cut in an overlay, in screen pixels.
struct UIHole {
    Rect2D screenRect;
    float cornerRadius = 0.0f;

    friend bool operator==(const UIHole&, const UIHole&) = default;
};

}  // namespace engine

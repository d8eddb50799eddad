#pragma once

#include "engine/math/Vector.h"

namespace engine {

// One pointer sample handed to the interface: where (screen pixels, lower-left origin) and
// which pointer (the mouse or a finger).
struct PointerEvent {
    Vector2 position{0.0f, 0.0f};
    long long pointerId = 0;
};

}  // namespace engine

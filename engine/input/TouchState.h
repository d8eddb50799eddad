#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector.h"

namespace engine {

// The primary touch as the "TouchDrag" action reports it; positions in screen pixels with the
// origin at the lower left.
struct TouchState {
    long long touchId = 0;
    TouchPhase phase = TouchPhase::None;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};  // since the previous sample of this touch
    Vector2 startPosition{0.0f};
    double startTime = 0.0;  // seconds since start-up when the touch began
};

}  // namespace engine

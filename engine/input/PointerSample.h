#pragma once

#include "engine/math/Vector.h"

namespace engine {

// One queued pointer event, already in screen pixels (lower-left origin).
struct PointerSample {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    Vector2 position{0.0f};
    long long pointerId = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// Names one tween in the manager's pool. The generation tells a reused slot from its earlier
// tenants and the manager serial one runtime's manager from the next, so an old id simply stops
// finding anything.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 names no tween
    std::uint32_t manager = 0;

    friend bool operator==(const TweenId&, const TweenId&) = default;
};

}  // namespace engine

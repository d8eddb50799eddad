/*
 * Blends colours per component, alpha included; t outside 0 to 1 extrapolates.
 */
#include "engine/math/Color.h"

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace engine

#pragma once

#include "engine/math/Color.h"

namespace engine {

// Light that comes from everywhere: surfaces facing up get the sky colour, facing down the
// ground colour, and a blend in between. Soft and bright, so nothing is ever pitch dark.
struct SceneLighting {
    Color skyAmbient = Color(0.56f, 0.58f, 0.64f);
    Color groundAmbient = Color(0.36f, 0.34f, 0.33f);
};

}  // namespace engine

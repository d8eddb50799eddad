#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/Rect2D.h"
#include "engine/ui/UIHole.h"
#include "engine/ui/UITexture.h"

namespace engine {

// A run of quads drawn with the same texture, clip rectangle and holes.
struct UIDrawCommand {
    std::shared_ptr<UITexture> texture;  // null draws untextured
    std::optional<Rect2D> scissor;       // screen pixels
    std::vector<UIHole> holes;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

}  // namespace engine

#pragma once

#include <functional>

#include "engine/core/QaCommandRegistry.h"

namespace engine {
class Renderer;
}  // namespace engine

// pass NAME on|off: switches one part of the frame (background, opaque, outlines, shadows,
// blended, interface) on or off, so a measure shows what it costs to draw.
class RenderPassQaCommand {
public:
    using RendererOf = std::function<engine::Renderer*()>;

    static void Register(engine::QaCommandRegistry& registry, RendererOf renderer);
};

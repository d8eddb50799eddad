#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/ShaderKind.h"

namespace engine {

class Mesh;

enum class RenderPass {
    Opaque,
    Outline,      // inverted hulls, after the surfaces they surround
    Transparent,  // blended, after everything solid
};

// One instanced draw: a sub-mesh with one shader, for a run of instances.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    ShaderKind shader = ShaderKind::Lit;
    RenderPass pass = RenderPass::Opaque;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

}  // namespace engine

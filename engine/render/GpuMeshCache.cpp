/*
 * Uploads a mesh when it is first asked for and reuses that copy while it stays in use.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/render/Mesh.h"

namespace engine {

const GpuMesh& GpuMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    Entry& entry = entries[mesh.id()];
    if (!entry.gpu) {
        entry.gpu = std::make_unique<GpuMesh>(mesh);
    }
    entry.lastFrame = frame;
    return *entry.gpu;
}

void GpuMeshCache::ReleaseUnused(std::uint64_t frame) {
    // An entry last used in frame 10 survives frame 130 and goes in 131.
    std::erase_if(entries,
                  [frame](const auto& pair) { return frame - pair.second.lastFrame > FramesKept; });
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GpuMesh.h"

namespace engine {

// GPU copies of the meshes drawn lately, by mesh id. A copy not drawn for a while is released,
// which is also how the copies of destroyed meshes go.
class GpuMeshCache {
public:
    static constexpr std::uint64_t FramesKept = 120;

    const GpuMesh& Get(const Mesh& mesh, std::uint64_t frame);
    void ReleaseUnused(std::uint64_t frame);
    std::size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::unique_ptr<GpuMesh> gpu;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, Entry> entries;
};

}  // namespace engine

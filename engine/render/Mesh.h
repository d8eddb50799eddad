#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Color color = Color::White();
    Vector2 uv{0.0f};
};

// A range of the index list drawn with one material slot of a renderer.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles built in code. Every mesh gets a process-unique id, so the GPU copy can be found and
// dropped again without comparing addresses of freed meshes.
class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});

    std::uint64_t id() const { return meshId; }
    const std::vector<Vertex>& vertices() const { return vertexList; }
    const std::vector<std::uint32_t>& indices() const { return indexList; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshList; }
    // Normals averaged over vertices at the same place: the outline pushes along these so the
    // hull stays closed across hard edges.
    const std::vector<Vector3>& smoothNormals() const { return smoothNormalList; }
    Vector3 boundsMin() const { return minCorner; }
    Vector3 boundsMax() const { return maxCorner; }
    std::size_t triangleCount() const { return indexList.size() / 3; }

private:
    void ComputeSmoothNormals();

    std::uint64_t meshId;
    std::vector<Vertex> vertexList;
    std::vector<std::uint32_t> indexList;
    std::vector<SubMesh> subMeshList;
    std::vector<Vector3> smoothNormalList;
    Vector3 minCorner{0.0f};
    Vector3 maxCorner{0.0f};
};

}  // namespace engine

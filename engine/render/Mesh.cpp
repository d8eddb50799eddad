#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Positions closer than this share a smooth normal.
constexpr float WeldStep = 1e-4f;

std::tuple<long, long, long> WeldKey(const Vector3& p) {
    return {std::lround(p.x / WeldStep), std::lround(p.y / WeldStep), std::lround(p.z / WeldStep)};
}
}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : meshId(NextMeshId()), vertexList(std::move(vertices)), indexList(std::move(indices)) {
    indexList.resize(indexList.size() - indexList.size() % 3);
    bool badIndex = false;
    for (std::uint32_t index : indexList) {
        badIndex = badIndex || index >= vertexList.size();
    }
    if (badIndex) {
        Log::Error("A mesh refers to a vertex it does not have; its triangles are dropped");
        indexList.clear();
    }
    const auto total = static_cast<std::uint32_t>(indexList.size());
    for (const SubMesh& sub : subMeshes) {
        if (sub.firstIndex % 3 == 0 && sub.indexCount % 3 == 0 && sub.firstIndex <= total &&
            sub.indexCount <= total - sub.firstIndex) {
            subMeshList.push_back(sub);
        } else {
            Log::Error("A sub-mesh lies outside its mesh's triangles; it is dropped");
        }
    }
    if (subMeshes.empty()) {
        subMeshList.push_back({0, total});
    }
    if (!vertexList.empty()) {
        minCorner = maxCorner = vertexList.front().position;
        for (const Vertex& v : vertexList) {
            minCorner = glm::min(minCorner, v.position);
            maxCorner = glm::max(maxCorner, v.position);
        }
    }
    ComputeSmoothNormals();
}

void Mesh::ComputeSmoothNormals() {
    std::map<std::tuple<long, long, long>, Vector3> sums;
    for (const Vertex& v : vertexList) {
        sums[WeldKey(v.position)] += v.normal;
    }
    smoothNormalList.reserve(vertexList.size());
    for (const Vertex& v : vertexList) {
        Vector3 sum = sums[WeldKey(v.position)];
        float length = glm::length(sum);
        smoothNormalList.push_back(length > 1e-6f ? sum / length : v.normal);
    }
}

}  // namespace engine

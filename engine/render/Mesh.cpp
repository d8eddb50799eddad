#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Positions closer than this share a smooth normal.
constexpr float WeldStep = 1e-4f;

using WeldKey = std::array<long, 3>;

WeldKey Weld(const Vector3& p) {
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
    // Sorting vertex numbers by welded position groups the vertices that share a place without a
    // node per vertex, which a tree of sums costs: meshes are built while the first frame waits.
    const std::size_t count = vertexList.size();
    std::vector<WeldKey> keys;
    keys.reserve(count);
    for (const Vertex& v : vertexList) {
        keys.push_back(Weld(v.position));
    }
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&keys](std::uint32_t a, std::uint32_t b) {
        // Equal places keep the vertex order, so the sums add up as they always did.
        return keys[a] != keys[b] ? keys[a] < keys[b] : a < b;
    });
    smoothNormalList.resize(count);
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first;
        Vector3 sum{0.0f};
        while (last < count && keys[order[last]] == keys[order[first]]) {
            sum += vertexList[order[last]].normal;
            ++last;
        }
        const float length = glm::length(sum);
        for (std::size_t i = first; i < last; ++i) {
            const std::uint32_t vertex = order[i];
            smoothNormalList[vertex] = length > 1e-6f ? sum / length : vertexList[vertex].normal;
        }
        first = last;
    }
}

}  // namespace engine

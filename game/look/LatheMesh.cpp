/*
 * Turns a profile of radius and height points into a mesh by sweeping it around the y axis. Make
 * first finds one normal for each band, then gives every band two rings of vertices of its own and
 * joins them with triangles. Separate rings let neighbouring bands differ in colour and, past the
 * smoothing angle, in normal.
 */
#include "game/look/LatheMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"

namespace {
constexpr float Pi = 3.14159265358979f;

// Outward normal in (radius, y) of the band from a to b.
engine::Vector2 BandNormal(const LatheMesh::ProfilePoint& a, const LatheMesh::ProfilePoint& b) {
    const engine::Vector2 along(b.radius - a.radius, b.y - a.y);
    const float length = glm::length(along);
    if (length <= 1e-7f) {
        return {0.0f, 1.0f};
    }
    // A step straight up, (0, 1), gives (1, 0), away from the axis; a step outwards, (1, 0), gives
    // (0, −1), down. A profile running the other way would turn the normals inwards.
    return engine::Vector2(along.y, -along.x) / length;
}
}  // namespace

std::shared_ptr<const engine::Mesh> LatheMesh::Make(const std::vector<ProfilePoint>& profile,
                                                    int segments, float smoothDegrees) {
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    if (profile.size() < 2) {
        return std::make_shared<const engine::Mesh>(vertices, indices);
    }
    segments = std::max(segments, 3);
    const std::size_t bands = profile.size() - 1;
    std::vector<engine::Vector2> normals(bands);
    for (std::size_t i = 0; i < bands; ++i) {
        normals[i] = BandNormal(profile[i], profile[i + 1]);
    }
    const float smoothCos = std::cos(smoothDegrees * Pi / 180.0f);
    auto endNormal = [&](std::size_t band, bool top) {
        const bool hasNeighbour = top ? band + 1 < bands : band > 0;
        if (!hasNeighbour) {
            return normals[band];
        }
        const engine::Vector2 other = normals[top ? band + 1 : band - 1];
        // Both are unit normals, so their dot product is a cosine: a smaller value means a wider
        // angle than allowed, and the edge stays hard.
        if (glm::dot(normals[band], other) < smoothCos) {
            return normals[band];
        }
        return glm::normalize(normals[band] + other);
    };
    auto ring = [&](const ProfilePoint& p, engine::Vector2 normal, const engine::Color& color) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // One vertex more than there are segments: the last repeats the first position, so column
        // s + 1 needs no wrapping.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a);
            const float sn = std::sin(a);
            engine::Vertex v;
            v.position = {p.radius * c, p.y, p.radius * sn};
            v.normal = glm::normalize(engine::Vector3(normal.x * c, normal.y, normal.x * sn));
            v.color = color;
            vertices.push_back(v);
        }
        return first;
    };
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const engine::Vector3& pa = vertices[a].position;
        const engine::Vector3 face =
            glm::cross(vertices[b].position - pa, vertices[c].position - pa);
        // Where a ring has radius 0 its vertices coincide, and one triangle of each quad has no
        // area.
        if (glm::length(face) <= 1e-10f) {
            return;
        }
        const engine::Vector3 outward =
            vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // Swapping two corners reverses the winding so that the face agrees with the vertex
        // normals.
        if (glm::dot(face, outward) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    };
    for (std::size_t i = 0; i < bands; ++i) {
        const engine::Color& color = profile[i].color;
        const std::uint32_t bottom = ring(profile[i], endNormal(i, false), color);
        const std::uint32_t top = ring(profile[i + 1], endNormal(i, true), color);
        for (int s = 0; s < segments; ++s) {
            const auto k = static_cast<std::uint32_t>(s);
            triangle(bottom + k, bottom + k + 1, top + k + 1);
            triangle(bottom + k, top + k + 1, top + k);
        }
    }
    return std::make_shared<const engine::Mesh>(std::move(vertices), std::move(indices));
}

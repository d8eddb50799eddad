#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

// Checks on meshes the look builds in code.
struct MeshChecks {
    // Triangles wound against their own vertex normals (the renderer culls by winding, so these
    // would vanish or show their inside).
    static int MisWoundTriangles(const engine::Mesh& mesh) {
        int wrong = 0;
        const auto& v = mesh.vertices();
        const auto& index = mesh.indices();
        for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
            const engine::Vertex& a = v[index[i]];
            const engine::Vertex& b = v[index[i + 1]];
            const engine::Vertex& c = v[index[i + 2]];
            const engine::Vector3 face =
                glm::cross(b.position - a.position, c.position - a.position);
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) {
                ++wrong;
            }
        }
        return wrong;
    }

    static std::vector<engine::Vector3> WorldPoints(const engine::Mesh& mesh,
                                                    const glm::mat4& world) {
        std::vector<engine::Vector3> points;
        for (const engine::Vertex& vertex : mesh.vertices()) {
            points.emplace_back(world * glm::vec4(vertex.position, 1.0f));
        }
        return points;
    }
};

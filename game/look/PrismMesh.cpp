/*
 * Turns a convex outline on the x-z plane into a closed prism mesh, and makes rounded rectangles
 * to use as outlines. Make drops repeated points, finds an outward normal per edge, then collects
 * the side walls and the two caps in one Builder. The winding of a triangle follows from the
 * normals of its vertices, so an outline may run either way round. Outlines from RoundedRect can
 * go straight into Make, which removes the points that touching arcs repeat.
 */
#include "game/look/PrismMesh.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float Pi = 3.14159265358979f;

struct Builder {
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const engine::Vector3& position, const engine::Vector3& normal,
                      const engine::Color& color) {
        engine::Vertex v;
        v.position = position;
        v.normal = normal;
        v.color = color;
        vertices.push_back(v);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    // Wound so the face points along its vertices' normals, as every other mesh is.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const engine::Vector3& pa = vertices[a].position;
        const engine::Vector3 face =
            glm::cross(vertices[b].position - pa, vertices[c].position - pa);
        // Corners on one line span no area and give no direction to compare, so the triangle is
        // left out.
        if (glm::length(face) <= 1e-9f) {
            return;
        }
        const engine::Vector3 outward =
            vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (glm::dot(face, outward) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }
};

// Compares a point with the last one kept, then trims the end while it meets the start, since the
// outline closes by itself. An edge of no length would have no normal.
std::vector<engine::Vector2> Distinct(const std::vector<engine::Vector2>& outline) {
    std::vector<engine::Vector2> points;
    for (const engine::Vector2& p : outline) {
        if (points.empty() || glm::length(p - points.back()) > 1e-5f) {
            points.push_back(p);
        }
    }
    while (points.size() > 1 && glm::length(points.front() - points.back()) <= 1e-5f) {
        points.pop_back();
    }
    return points;
}
}  // namespace

std::shared_ptr<const engine::Mesh> PrismMesh::Make(const std::vector<engine::Vector2>& outline,
                                                    float height, PrismPaint paint,
                                                    float smoothDegrees) {
    const std::vector<engine::Vector2> points = Distinct(outline);
    // The negated test also sends a NaN height to the empty mesh.
    if (points.size() < 3 || !(height > 0.0f)) {
        return std::make_shared<const engine::Mesh>(std::vector<engine::Vertex>{},
                                                    std::vector<std::uint32_t>{});
    }
    const std::size_t n = points.size();
    // The mean of the corners lies inside a convex outline; it tells which way is outward and is
    // the hub of both caps.
    engine::Vector2 centre(0.0f);
    for (const engine::Vector2& p : points) {
        centre += p;
    }
    centre /= static_cast<float>(n);

    // Outward normal of the edge from point i to point i + 1.
    std::vector<engine::Vector2> edgeNormals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector2 a = points[i];
        const engine::Vector2 b = points[(i + 1) % n];
        engine::Vector2 normal = glm::normalize(engine::Vector2(b.y - a.y, a.x - b.x));
        if (glm::dot(normal, (a + b) * 0.5f - centre) < 0.0f) {
            normal = -normal;
        }
        edgeNormals[i] = normal;
    }
    const float smoothCos = std::cos(smoothDegrees * Pi / 180.0f);
    // Blends the edge's normal with that of the neighbour at this corner. With 40 degrees the
    // limit is about 0.766: a six-segment quarter arc turns 15 degrees a step (0.966) and is
    // blended, while a square corner gives 0 and stays sharp.
    auto sideNormal = [&](std::size_t edge, std::size_t corner) {
        const std::size_t other = corner == edge ? (edge + n - 1) % n : (edge + 1) % n;
        engine::Vector2 normal = edgeNormals[edge];
        if (glm::dot(edgeNormals[edge], edgeNormals[other]) >= smoothCos) {
            normal = glm::normalize(edgeNormals[edge] + edgeNormals[other]);
        }
        return engine::Vector3(normal.x, 0.0f, normal.y);
    };

    Builder mesh;
    // Four vertices per wall, none shared with the next wall, because at a sharp corner the two
    // need different normals in the same place.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const engine::Vector3 ni = sideNormal(i, i);
        const engine::Vector3 nj = sideNormal(i, j);
        const std::uint32_t a = mesh.Add({points[i].x, 0.0f, points[i].y}, ni, paint.side);
        const std::uint32_t b = mesh.Add({points[j].x, 0.0f, points[j].y}, nj, paint.side);
        const std::uint32_t c = mesh.Add({points[j].x, height, points[j].y}, nj, paint.side);
        const std::uint32_t d = mesh.Add({points[i].x, height, points[i].y}, ni, paint.side);
        mesh.Triangle(a, b, c);
        mesh.Triangle(a, c, d);
    }
    // The caps need vertices of their own for their straight up and down normals. The fan around
    // the centre relies on the outline being convex.
    for (float y : {0.0f, height}) {
        const engine::Vector3 normal = y > 0.0f ? engine::Vectors::Up : engine::Vectors::Down;
        const std::uint32_t middle = mesh.Add({centre.x, y, centre.y}, normal, paint.cap);
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const engine::Vector2& p : points) {
            mesh.Add({p.x, y, p.y}, normal, paint.cap);
        }
        for (std::size_t i = 0; i < n; ++i) {
            mesh.Triangle(middle, first + static_cast<std::uint32_t>(i),
                          first + static_cast<std::uint32_t>((i + 1) % n));
        }
    }
    return std::make_shared<const engine::Mesh>(std::move(mesh.vertices), std::move(mesh.indices));
}

std::vector<engine::Vector2> PrismMesh::RoundedRect(float width, float depth,
                                                    const std::array<float, 4>& radii,
                                                    int segments) {
    const float hx = std::fabs(width) * 0.5f;
    const float hz = std::fabs(depth) * 0.5f;
    segments = std::max(segments, 1);
    static constexpr std::array<engine::Vector2, 4> signs{
        {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}}};
    std::vector<engine::Vector2> outline;
    for (std::size_t k = 0; k < 4; ++k) {
        const engine::Vector2 corner(signs[k].x * hx, signs[k].y * hz);
        // Limits the radius to half the shorter side: a 3 by 0.5 rectangle allows up to 0.25.
        const float radius = std::clamp(radii[k], 0.0f, std::min(hx, hz));
        if (radius <= 0.0f) {
            outline.push_back(corner);
            continue;
        }
        const engine::Vector2 centre = corner - signs[k] * radius;
        // Counter-clockwise from above, each arc sweeps a quarter turn starting at angle k × 90°.
        const float start = static_cast<float>(k) * Pi * 0.5f;
        // Both ends of the arc are added, so it has segments + 1 points. In a 1 by 1 rectangle
        // with radius 0.2, corner 1 has its centre at (-0.3, 0.3) and runs from (-0.3, 0.5) to
        // (-0.5, 0.3).
        for (int s = 0; s <= segments; ++s) {
            const float a = start + Pi * 0.5f * static_cast<float>(s) / segments;
            outline.push_back(centre + radius * engine::Vector2(std::cos(a), std::sin(a)));
        }
    }
    return outline;
}

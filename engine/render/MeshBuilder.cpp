/*
 * Turns simple shapes into vertex and index buffers. The shape methods compute points and normals
 * around the origin and hand them to AddVertex, which applies the current placement and tint, then
 * join the returned indices through AddTriangle, which picks the winding from the normals; Append
 * keeps the winding of the mesh it copies. Place and Tint have to come before the shapes they
 * affect, since vertices already added keep their values. NextSubMesh closes the index range
 * gathered so far, and Build copies the buffers into a Mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace engine {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

int AtLeast(int value, int minimum) {
    return std::max(value, minimum);
}

// Coordinates along one side of a rounded box: flat from -(half - r) to (half - r), and at each
// end a band whose points sit at equal angles once pushed onto the rounding.
std::vector<float> RoundedSideSteps(float half, float radius, int segments) {
    // The result ascends from -half to half. The tangent is 1 at 45 degrees, so the outermost band
    // point lands on half: half 1, radius 0.25 and one segment give -1, -0.75, 0.75, 1.
    std::vector<float> steps;
    const float inner = half - radius;
    if (radius <= 0.0f) {
        return {-half, half};
    }
    for (int k = segments; k >= 1; --k) {
        steps.push_back(-inner - radius * std::tan(static_cast<float>(k) * (Pi / 4.0f) /
                                                   static_cast<float>(segments)));
    }
    steps.push_back(-inner);
    // A side rounded all the way has no flat middle; both its ends would be the same 0 and leave a
    // strip of no width.
    if (inner > 0.0f) {
        steps.push_back(inner);
    }
    for (int k = 1; k <= segments; ++k) {
        steps.push_back(inner + radius * std::tan(static_cast<float>(k) * (Pi / 4.0f) /
                                                  static_cast<float>(segments)));
    }
    return steps;
}
}  // namespace

MeshBuilder& MeshBuilder::Place(const glm::mat4& value) {
    placement = value;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
    // needs an invertible matrix, so no axis may be scaled to 0. The new placement replaces the
    // old one instead of multiplying onto it.
    normalPlacement = glm::inverseTranspose(glm::mat3(value));
    return *this;
}

MeshBuilder& MeshBuilder::Place(const Vector3& offset) {
    return Place(glm::translate(glm::mat4(1.0f), offset));
}

MeshBuilder& MeshBuilder::Tint(const Color& color) {
    tint = color;
    return *this;
}

std::uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal,
                                     const Vector2& uv) {
    Vertex v;
    v.position = Vector3(placement * Vector4(position, 1.0f));
    Vector3 n = normalPlacement * normal;
    float length = glm::length(n);
    // A normal with almost no length cannot be normalised, so it falls back to up instead of
    // dividing by zero.
    v.normal = length > 1e-8f ? n / length : Vectors::Up;
    v.color = tint;
    v.uv = uv;
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = vertices[a].position;
    const Vector3 ab = vertices[b].position - pa;
    const Vector3 ac = vertices[c].position - pa;
    const Vector3 face = glm::cross(ab, ac);
    const float longest = std::max({glm::dot(ab, ab), glm::dot(ac, ac),
                                    glm::dot(vertices[c].position - vertices[b].position,
                                             vertices[c].position - vertices[b].position)});
    // The cross product's length is twice the area, and both sides of the test grow with the
    // square of the size, so tiny but well-shaped triangles stay. Legs of 1 at a right angle give
    // 1 against 0.000002 and pass; two equal corners give 0 and are dropped.
    if (glm::length(face) <= 1e-6f * longest) {
        return;
    }
    // Both the face and the normals are already placed, so this comparison also corrects the
    // winding under a mirroring placement. Callers may pass the corners in either order, but their
    // normals must point outwards.
    const Vector3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (glm::dot(face, outward) < 0.0f) {
        std::swap(b, c);
    }
    indices.insert(indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The quad is split along a-c. When two neighbouring corners coincide, as at a capsule's pole,
    // one half is dropped as a sliver and the other still closes the surface.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// The grid is stored row by row and needs columns * rows entries. Nothing wraps around, so a
// closed shape has to repeat its first point at the end of each row.
void MeshBuilder::AddSurfaceGrid(const std::vector<std::uint32_t>& grid, int columns, int rows) {
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            AddQuad(grid[r * columns + c], grid[r * columns + c + 1],
                    grid[(r + 1) * columns + c + 1], grid[(r + 1) * columns + c]);
        }
    }
}

// With radius 0 each side has just two steps, so every face gets four vertices of its own, 24 in
// all, and the edges stay hard.
MeshBuilder& MeshBuilder::Box(const Vector3& size) {
    return RoundedBox(size, 0.0f, 1);
}

MeshBuilder& MeshBuilder::RoundedBox(const Vector3& size, float radius, int segments) {
    const Vector3 half = glm::abs(size) * 0.5f;
    // A larger radius would make the inner box negative and turn the clamp bounds below upside
    // down.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = AtLeast(segments, 1);
    const Vector3 inner = half - Vector3(radius);
    const std::vector<float> steps[3] = {RoundedSideSteps(half.x, radius, segments),
                                         RoundedSideSteps(half.y, radius, segments),
                                         RoundedSideSteps(half.z, radius, segments)};
    // Each pass builds the two opposite faces across one axis, with the other two axes spanning
    // the grid: axis 1 uses z for u and x for v.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            const auto& us = steps[u];
            const auto& vs = steps[v];
            std::vector<std::uint32_t> grid;
            for (std::size_t j = 0; j < vs.size(); ++j) {
                for (std::size_t i = 0; i < us.size(); ++i) {
                    Vector3 surface;
                    surface[axis] = sign * half[axis];
                    surface[u] = us[i];
                    surface[v] = vs[j];
                    // The core is the nearest point of the inner box, and the vertex sits one
                    // radius away from it. With half 1 and radius 0.25, the surface point (1, 1,
                    // 0) has core (0.75, 0.75, 0), normal (0.707, 0.707, 0) and ends near (0.927,
                    // 0.927, 0).
                    const Vector3 core = glm::clamp(surface, -inner, inner);
                    Vector3 normal(0.0f);
                    normal[axis] = sign;
                    Vector3 position = surface;
                    // Without rounding the surface point is its own core, and normalising the zero
                    // difference would give no valid normal; the face's axis serves instead.
                    if (radius > 0.0f) {
                        normal = glm::normalize(surface - core);
                        position = core + normal * radius;
                    }
                    const Vector2 uv((us[i] + half[u]) / (2.0f * half[u] + 1e-9f),
                                     (vs[j] + half[v]) / (2.0f * half[v] + 1e-9f));
                    grid.push_back(AddVertex(position, normal, uv));
                }
            }
            AddSurfaceGrid(grid, static_cast<int>(us.size()), static_cast<int>(vs.size()));
        }
    }
    return *this;
}

void MeshBuilder::AddDisc(float radius, float y, bool facingUp, int segments) {
    const Vector3 normal = facingUp ? Vectors::Up : Vectors::Down;
    const std::uint32_t centre = AddVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    // The rim repeats its first point at the end, so the fan closes without wrapping the index.
    // The disc has its own vertices because its flat normals differ from those of a cylinder's
    // side.
    std::vector<std::uint32_t> rim;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(a);
        const float z = std::sin(a);
        rim.push_back(
            AddVertex({x * radius, y, z * radius}, normal, {0.5f + x * 0.5f, 0.5f + z * 0.5f}));
    }
    for (int i = 0; i < segments; ++i) {
        AddTriangle(centre, rim[i], rim[i + 1]);
    }
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    const float half = height * 0.5f;
    // Two rows of segments + 1 points: the last column lies on the first but carries u = 1, so a
    // texture does not run backwards across the seam.
    std::vector<std::uint32_t> grid;
    for (float y : {-half, half}) {
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
            const Vector3 n(std::cos(a), 0.0f, std::sin(a));
            grid.push_back(AddVertex(
                {n.x * radius, y, n.z * radius}, n,
                {static_cast<float>(i) / static_cast<float>(segments), y > 0.0f ? 1.0f : 0.0f}));
        }
    }
    AddSurfaceGrid(grid, segments + 1, 2);
    AddDisc(radius, half, true, segments);
    AddDisc(radius, -half, false, segments);
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments) {
    return Capsule(radius, 2.0f * radius, segments);
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments) {
    segments = AtLeast(segments, 4);
    const int rings = AtLeast(segments / 2, 2);
    // Half the length of the middle part, and the distance of each cap's centre from the origin:
    // radius 0.25 and height 0.8 give 0.15. A height below two radii gives 0, which leaves a plain
    // sphere.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<std::uint32_t> grid;
    int rows = 0;
    // Rings from the bottom pole to the top pole; the equator ring is doubled when there is a
    // straight middle, one copy for each cap.
    for (int half = 0; half < 2; ++half) {
        const float centreY = half == 0 ? -straight : straight;
        for (int r = 0; r <= rings; ++r) {
            // With no middle part the lower cap's last ring is already the equator. The exact
            // comparison works because the maximum above yields exactly 0. With 16 segments a
            // sphere has 17 rows, a longer capsule 18.
            if (half == 1 && r == 0 && straight == 0.0f) {
                continue;
            }
            const float polar = (half == 0 ? -Pi / 2.0f : 0.0f) +
                                (Pi / 2.0f) * static_cast<float>(r) / static_cast<float>(rings);
            // Exactly on the axis at the poles, so their triangles fold away cleanly.
            const bool pole = (half == 0 && r == 0) || (half == 1 && r == rings);
            const float ringRadius = pole ? 0.0f : std::cos(polar);
            const float ringY = pole ? (half == 0 ? -1.0f : 1.0f) : std::sin(polar);
            for (int i = 0; i <= segments; ++i) {
                const float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
                const Vector3 n(std::cos(a) * ringRadius, ringY, std::sin(a) * ringRadius);
                const Vector3 p = n * radius + Vector3(0.0f, centreY, 0.0f);
                const float v = (p.y + height * 0.5f) / std::max(height, 1e-6f);
                grid.push_back(
                    AddVertex(p, n, {static_cast<float>(i) / static_cast<float>(segments), v}));
            }
            ++rows;
        }
    }
    AddSurfaceGrid(grid, segments + 1, rows);
    return *this;
}

MeshBuilder& MeshBuilder::Plane(float width, float depth) {
    const float hx = width * 0.5f;
    const float hz = depth * 0.5f;
    const std::uint32_t a = AddVertex({-hx, 0.0f, -hz}, Vectors::Up, {0.0f, 0.0f});
    const std::uint32_t b = AddVertex({hx, 0.0f, -hz}, Vectors::Up, {1.0f, 0.0f});
    const std::uint32_t c = AddVertex({hx, 0.0f, hz}, Vectors::Up, {1.0f, 1.0f});
    const std::uint32_t d = AddVertex({-hx, 0.0f, hz}, Vectors::Up, {0.0f, 1.0f});
    // Taken in this order the corners' cross product points down, against the normals, so
    // AddTriangle swaps two of them to face the plane up.
    AddQuad(a, b, c, d);
    return *this;
}

MeshBuilder& MeshBuilder::Quad(float width, float height) {
    const float hx = width * 0.5f;
    const float hy = height * 0.5f;
    const std::uint32_t a = AddVertex({-hx, -hy, 0.0f}, Vectors::Back, {0.0f, 0.0f});
    const std::uint32_t b = AddVertex({hx, -hy, 0.0f}, Vectors::Back, {1.0f, 0.0f});
    const std::uint32_t c = AddVertex({hx, hy, 0.0f}, Vectors::Back, {1.0f, 1.0f});
    const std::uint32_t d = AddVertex({-hx, hy, 0.0f}, Vectors::Back, {0.0f, 1.0f});
    AddQuad(a, b, c, d);
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // A negative determinant means the placement mirrors, which reverses the winding of the copied
    // triangles. They bypass AddTriangle, so it has to be undone here: with base 10, triangle 0,
    // 1, 2 becomes 10, 12, 11.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
    for (const Vertex& v : mesh.vertices()) {
        const std::uint32_t i = AddVertex(v.position, v.normal, v.uv);
        vertices[i].color =
            Color(v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a);
    }
    // All triangles join the part currently open; the source's own sub-mesh ranges are not carried
    // over.
    const auto& source = mesh.indices();
    for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
        if (mirrored) {
            indices.insert(indices.end(),
                           {base + source[i], base + source[i + 2], base + source[i + 1]});
        } else {
            indices.insert(indices.end(),
                           {base + source[i], base + source[i + 1], base + source[i + 2]});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::NextSubMesh() {
    const auto end = static_cast<std::uint32_t>(indices.size());
    // The range covers the indices added since the last call: after 36 and then 12 more, the parts
    // are {0, 36} and {36, 12}. A call with nothing added records an empty part, which keeps later
    // parts on their slots.
    subMeshes.push_back({subMeshStart, end - subMeshStart});
    subMeshStart = end;
    return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::Build() const {
    std::vector<SubMesh> parts = subMeshes;
    const auto end = static_cast<std::uint32_t>(indices.size());
    // The open part is closed in a copy only, so the builder can go on adding shapes and build
    // again. Right after NextSubMesh this last part is empty.
    parts.push_back({subMeshStart, end - subMeshStart});
    return std::make_shared<const Mesh>(vertices, indices, std::move(parts));
}

// A fresh builder has the identity placement and a white tint, so the box is centred on the
// origin.
std::shared_ptr<const Mesh> MeshBuilder::MakeBox(const Vector3& size) {
    return MeshBuilder().Box(size).Build();
}

std::shared_ptr<const Mesh> MeshBuilder::MakeQuad(float width, float height) {
    return MeshBuilder().Quad(width, height).Build();
}

std::shared_ptr<const Mesh> MeshBuilder::MakePlane(float width, float depth) {
    return MeshBuilder().Plane(width, depth).Build();
}

}  // namespace engine

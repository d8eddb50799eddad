#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Builds meshes in code from simple shapes. Every shape is centred on the origin, then placed
// by the current placement and painted with the current tint (vertex colour, multiplied by the
// material's colour). NextSubMesh starts the part drawn by the renderer's next material slot.
//   auto figure = MeshBuilder().Capsule(0.25f, 0.8f).Place(up).Sphere(0.2f).Build();
class MeshBuilder {
public:
    MeshBuilder& Place(const glm::mat4& placement);
    MeshBuilder& Place(const Vector3& offset);
    MeshBuilder& Tint(const Color& color);

    MeshBuilder& Box(const Vector3& size);
    // A box whose edges and corners are rounded with the radius (clamped to half the smallest
    // side).
    MeshBuilder& RoundedBox(const Vector3& size, float radius, int segments = 3);
    // Upright along y.
    MeshBuilder& Cylinder(float radius, float height, int segments = 16);
    MeshBuilder& Sphere(float radius, int segments = 16);
    // Upright along y; height is the full height, caps included.
    MeshBuilder& Capsule(float radius, float height, int segments = 16);
    // On the x-z plane facing up.
    MeshBuilder& Plane(float width, float depth);
    // On the x-y plane facing -z (towards a camera that looks along +z), uv (0, 0) bottom left.
    MeshBuilder& Quad(float width, float height);
    MeshBuilder& Append(const Mesh& mesh);
    MeshBuilder& NextSubMesh();

    std::size_t vertexCount() const { return vertices.size(); }
    std::shared_ptr<const Mesh> Build() const;

    static std::shared_ptr<const Mesh> MakeBox(const Vector3& size);
    static std::shared_ptr<const Mesh> MakeQuad(float width, float height);
    static std::shared_ptr<const Mesh> MakePlane(float width, float depth);

private:
    // Adds a vertex already placed and tinted; positions and normals are in shape space.
    std::uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);
    // Adds the triangle facing outwards (along its vertices' normals); slivers are skipped.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Rows of points from a surface, closed into triangles between neighbouring rows.
    void AddSurfaceGrid(const std::vector<std::uint32_t>& grid, int columns, int rows);
    void AddDisc(float radius, float y, bool facingUp, int segments);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::uint32_t subMeshStart = 0;
    glm::mat4 placement{1.0f};
    glm::mat3 normalPlacement{1.0f};
    Color tint = Color::White();
};

}  // namespace engine

/*
 * Copies a mesh into GL buffers and records their layout in a vertex array. The constructor sets
 * up everything that stays fixed, while Bind points the instance attributes at the part of the
 * shared instance buffer that the next draw needs. Bind must therefore come before each draw that
 * starts at another instance.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>
#include <vector>

#include "engine/render/InstanceData.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
struct GpuVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
    Vector2 uv;
    Vector3 smoothNormal;
};

// A mat4 attribute takes four locations, one for each column, so the world matrix fills 5 to 8 and
// the colour follows at 9.
constexpr GLuint InstanceWorldLocation = 5;
constexpr GLuint InstanceColorLocation = 9;
constexpr GLuint InstanceParamsLocation = 10;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void VertexAttribute(GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          Offset(offset));
}
}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) {
    std::vector<GpuVertex> data;
    data.reserve(mesh.vertices().size());
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vertex& v = mesh.vertices()[i];
        // Smooth normals are matched by index, so the mesh must have one for each vertex.
        data.push_back({v.position, v.normal, v.color, v.uv, mesh.smoothNormals()[i]});
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)),
                 data.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the vertex
    // buffer has to be bound by now.
    VertexAttribute(0, 3, offsetof(GpuVertex, position));
    VertexAttribute(1, 3, offsetof(GpuVertex, normal));
    VertexAttribute(2, 4, offsetof(GpuVertex, color));
    VertexAttribute(3, 2, offsetof(GpuVertex, uv));
    VertexAttribute(4, 3, offsetof(GpuVertex, smoothNormal));
    glGenBuffers(1, &indexBuffer);
    // This binding is stored in the vertex array, so it must happen while that array is bound;
    // Bind then brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    for (GLuint location = InstanceWorldLocation; location <= InstanceParamsLocation; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

void GpuMesh::Bind(GLuint instanceBuffer, GLintptr instanceOffset) const {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint column = 0; column < 4; ++column) {
        // Each column is a Vector4 of four floats, so column 2 starts 32 bytes into the matrix.
        glVertexAttribPointer(
            InstanceWorldLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(instanceOffset + offsetof(InstanceData, world) + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(InstanceColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(instanceOffset + offsetof(InstanceData, color)));
    glVertexAttribPointer(InstanceParamsLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(instanceOffset + offsetof(InstanceData, params)));
}

}  // namespace engine

#pragma once

#include <GLES3/gl3.h>

namespace engine {

class Mesh;

// A mesh's vertices and indices in GL buffers, with a vertex array that also carries the
// per-instance attributes (pointed at the instance buffer before each draw).
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the vertex array with its instance attributes reading from the given byte offset
    // of the bound-to-be instance buffer.
    void Bind(GLuint instanceBuffer, GLintptr instanceOffset) const;

private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

}  // namespace engine

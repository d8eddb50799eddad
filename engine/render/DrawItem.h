#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>

namespace engine {

class Mesh;
class Material;

// One sub-mesh drawn with one material at one place. Pointers stay valid for the frame only.
struct DrawItem {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 world{1.0f};
};

}  // namespace engine

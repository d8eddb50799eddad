#pragma once

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// Placements of shapes inside a model, for MeshBuilder::Place: where, turned how (Euler degrees,
// the engine's order) and stretched how.
struct Placement {
    static glm::mat4 At(const engine::Vector3& position) {
        return glm::translate(glm::mat4(1.0f), position);
    }
    static glm::mat4 At(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                        const engine::Vector3& scale = engine::Vectors::One) {
        return glm::translate(glm::mat4(1.0f), position) *
               glm::mat4_cast(engine::Quaternions::Euler(eulerDegrees)) *
               glm::scale(glm::mat4(1.0f), scale);
    }
    static glm::mat4 Scaled(const engine::Vector3& position, const engine::Vector3& scale) {
        return glm::translate(glm::mat4(1.0f), position) * glm::scale(glm::mat4(1.0f), scale);
    }
};

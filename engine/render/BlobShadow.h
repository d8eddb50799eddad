#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// A soft round shadow lying flat at its object's place, under a figure or a car. Its colour
// and opacity are the material's "_Color"; its size is the diameter in world units.
class BlobShadow : public Behaviour {
public:
    BlobShadow();
    ~BlobShadow() override;

    float size() const { return diameter; }
    // Negative sizes count as 0.
    void SetSize(float value) { diameter = value > 0.0f ? value : 0.0f; }
    Material& material() { return shadowMaterial; }
    const Material& material() const { return shadowMaterial; }

    // The flat unit square every shadow is drawn with.
    static const std::shared_ptr<const Mesh>& SharedMesh();
    static const std::vector<BlobShadow*>& All();

private:
    float diameter = 1.0f;
    Material shadowMaterial;
};

}  // namespace engine

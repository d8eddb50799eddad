#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with one material per sub-mesh ("slot"). A slot holds a shared template, and
// the renderer's own copy of it once material() has been asked for: changing the copy changes
// this renderer only.
class MeshRenderer : public Behaviour {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh,
                          std::shared_ptr<Material> sharedMaterial = nullptr);
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& mesh() const { return meshData; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { meshData = std::move(mesh); }

    std::size_t materialCount() const { return slots.size(); }
    // The template of a slot; nothing for a slot that does not exist.
    std::shared_ptr<Material> sharedMaterial(std::size_t slot = 0) const;
    // Replaces the slot's template (growing the slot list as needed) and drops its copy.
    void SetSharedMaterial(std::shared_ptr<Material> material, std::size_t slot = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of the slot's template, made on first use. Nothing when the slot
    // has no template.
    Material* material(std::size_t slot = 0);
    // What the slot draws with: the copy if there is one, else the template.
    const Material* drawnMaterial(std::size_t slot) const;

    static const std::vector<MeshRenderer*>& All();

private:
    struct Slot {
        std::shared_ptr<Material> shared;
        std::unique_ptr<Material> own;
    };

    std::shared_ptr<const Mesh> meshData;
    std::vector<Slot> slots;
};

}  // namespace engine

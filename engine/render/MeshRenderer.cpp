/*
 * Keeps a process-wide list of the renderers alive, joined in the constructors and left in the
 * destructor, and decides which material each slot draws with. A slot starts with only its shared
 * template; material() copies that on first request, and from then on drawnMaterial() prefers the
 * copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/InstanceList.h"

namespace engine {

namespace {
InstanceList<MeshRenderer>& Renderers() {
    static InstanceList<MeshRenderer> list;
    return list;
}
}  // namespace

MeshRenderer::MeshRenderer() {
    Renderers().Add(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh,
                           std::shared_ptr<Material> sharedMaterial)
    : meshData(std::move(mesh)) {
    Renderers().Add(this);
    // Without a material no slot is made, so materialCount() stays 0.
    if (sharedMaterial) {
        SetSharedMaterial(std::move(sharedMaterial));
    }
}

MeshRenderer::~MeshRenderer() {
    Renderers().Remove(this);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial(std::size_t slot) const {
    return slot < slots.size() ? slots[slot].shared : nullptr;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material, std::size_t slot) {
    if (slot >= slots.size()) {
        // Slots skipped over while growing stay without a template and draw with nothing.
        slots.resize(slot + 1);
    }
    slots[slot].shared = std::move(material);
    // A copy left in place would still win in drawnMaterial() and hide the new template. Pointers
    // handed out by material() for this slot end here.
    slots[slot].own.reset();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots.clear();
    slots.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        slots[i].shared = std::move(materials[i]);
    }
}

Material* MeshRenderer::material(std::size_t slot) {
    if (slot >= slots.size() || !slots[slot].shared) {
        return nullptr;
    }
    if (!slots[slot].own) {
        // Later changes to the template no longer reach this slot.
        slots[slot].own = std::make_unique<Material>(*slots[slot].shared);
    }
    return slots[slot].own.get();
}

const Material* MeshRenderer::drawnMaterial(std::size_t slot) const {
    if (slot >= slots.size()) {
        return nullptr;
    }
    return slots[slot].own ? slots[slot].own.get() : slots[slot].shared.get();
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Renderers().items();
}

}  // namespace engine

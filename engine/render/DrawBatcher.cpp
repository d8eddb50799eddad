/*
 * Turns the frame's draw items into sorted entries, then into batches and a flat instance array
 * that the batches index by range. Sorting puts items that can share a draw next to each other, so
 * one pass comparing each entry with the last batch is enough. Two outlined items sharing a mesh,
 * sub-mesh and Lit shader give four entries and two batches: opaque from instance 0 and outline
 * from instance 2, two instances each.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// The sub-mesh index is checked before it is used, and empty sub-meshes are dropped so they cost
// no draw.
bool Drawable(const DrawItem& item) {
    return item.mesh != nullptr && item.material != nullptr &&
           item.subMesh < item.mesh->subMeshes().size() &&
           item.mesh->subMeshes()[item.subMesh].indexCount > 0;
}

// See-through surfaces get no outline, nor do shaders other than Lit and Unlit; a width of 0 turns
// it off.
bool Outlined(const Material& material) {
    const bool surface =
        material.shader() == ShaderKind::Lit || material.shader() == ShaderKind::Unlit;
    return surface && !material.transparent() && material.GetFloat(Material::OutlineWidthId) > 0.0f;
}

// Ground spots go first among the blended batches so what stands on them blends over them.
int ShaderOrder(ShaderKind shader) {
    return shader == ShaderKind::SoftDisc ? 0 : 1;
}

// The pass leads, so the order of RenderPass's values is the drawing order. Distance comes last:
// placed earlier, it would split runs of the same mesh into many batches. Nearest first therefore
// holds only within a batch.
auto SortKey(RenderPass pass, const DrawItem& item, float distance) {
    return std::make_tuple(static_cast<int>(pass), ShaderOrder(item.material->shader()),
                           static_cast<int>(item.material->shader()), item.mesh->id(), item.subMesh,
                           distance);
}

// Solid instances go nearest first, so the depth test spares the shading of what they hide;
// blended ones keep the scene's order.
float SortDistance(RenderPass pass, const DrawItem& item, const Vector3& eye) {
    if (pass == RenderPass::Transparent) {
        return 0.0f;
    }
    // Column 3 of the world matrix is the object's origin. The squared length sorts the same as
    // the length and saves a root.
    const Vector3 offset = Vector3(item.world[3]) - eye;
    return glm::dot(offset, offset);
}

// params.x carries the outline width in the outline pass and the darkening fraction in the others,
// as the vertex shaders read it.
InstanceData MakeInstance(RenderPass pass, const DrawItem& item) {
    InstanceData instance;
    instance.world = item.world;
    if (pass == RenderPass::Outline) {
        instance.color = item.material->GetColor(Material::OutlineColorId);
        instance.params.x = item.material->GetFloat(Material::OutlineWidthId);
    } else {
        instance.color = item.material->GetColor(Material::ColorId);
        instance.params.x = item.material->GetFloat(Material::DiffuseId);
    }
    return instance;
}
}  // namespace

void DrawBatcher::Build(const std::vector<DrawItem>& items, const Vector3& eye) {
    // Clearing keeps the vectors' capacity for reuse by later frames. Results of the previous
    // Build are gone from here on.
    entries.clear();
    batchList.clear();
    instanceList.clear();
    for (const DrawItem& item : items) {
        if (!Drawable(item)) {
            continue;
        }
        const RenderPass pass =
            item.material->transparent() ? RenderPass::Transparent : RenderPass::Opaque;
        // Entries point into items, which must stay unchanged until the instances are written
        // below.
        entries.push_back({pass, &item, SortDistance(pass, item, eye),
                           static_cast<std::uint32_t>(entries.size())});
        if (Outlined(*item.material)) {
            entries.push_back({RenderPass::Outline, &item,
                               SortDistance(RenderPass::Outline, item, eye),
                               static_cast<std::uint32_t>(entries.size())});
        }
    }
    // std::sort with the scene's order as the last key: as stable as std::stable_sort, without
    // the buffer that one takes every frame.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const auto keyA = SortKey(a.pass, *a.item, a.distance);
        const auto keyB = SortKey(b.pass, *b.item, b.distance);
        return keyA < keyB || (!(keyB < keyA) && a.order < b.order);
    });
    for (const Entry& entry : entries) {
        const DrawItem& item = *entry.item;
        const ShaderKind shader = item.material->shader();
        // Compares all that a draw call fixes; colour and width may differ, since they travel per
        // instance.
        const bool joins = !batchList.empty() && batchList.back().pass == entry.pass &&
                           batchList.back().mesh == item.mesh &&
                           batchList.back().subMesh == item.subMesh &&
                           batchList.back().shader == shader;
        if (!joins) {
            // The batch starts where the next instance will land, so it must be added before that
            // instance is.
            batchList.push_back({item.mesh, item.subMesh, shader, entry.pass,
                                 static_cast<std::uint32_t>(instanceList.size()), 0});
        }
        instanceList.push_back(MakeInstance(entry.pass, item));
        ++batchList.back().instanceCount;
    }
}

}  // namespace engine

/*
 * Reads the outline width and colour from the material the body draws in slot 0 and writes them to
 * slot 0 of each active hat's own material, in LateUpdate. Without a body or a drawn material the
 * hats keep what they had.
 */
#include "game/look/HeadwearOutline.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

void HeadwearOutline::LateUpdate() {
    const engine::MeshRenderer* source = body.get();
    const engine::Material* shown = source ? source->drawnMaterial(0) : nullptr;
    if (!shown) {
        return;
    }
    const float width = shown->GetFloat(engine::Material::OutlineWidthId);
    const engine::Color color = shown->GetColor(engine::Material::OutlineColorId);
    for (const auto& hat : hats) {
        engine::MeshRenderer* renderer = hat.get();
        // A hidden hat is skipped; once it is active, the comparison below finds any difference
        // and brings it up to date.
        if (!renderer || !renderer->gameObject().activeInHierarchy()) {
            continue;
        }
        engine::Material* own = renderer->material(0);
        if (!own) {
            continue;
        }
        if (own->GetFloat(engine::Material::OutlineWidthId) != width ||
            own->GetColor(engine::Material::OutlineColorId) != color) {
            own->SetFloat(engine::Material::OutlineWidthId, width);
            own->SetColor(engine::Material::OutlineColorId, color);
        }
    }
}

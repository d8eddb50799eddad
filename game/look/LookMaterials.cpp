#include "game/look/LookMaterials.h"

#include "engine/math/Color.h"
#include "game/flow/AppConstants.h"

namespace {
std::shared_ptr<engine::Material> WhiteLit(const char* name) {
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit, name);
    material->SetColor(engine::Color::White());
    return material;
}
}  // namespace

const std::shared_ptr<engine::Material>& LookMaterials::Painted() {
    static const std::shared_ptr<engine::Material> material = WhiteLit("Painted");
    return material;
}

std::shared_ptr<engine::Material> LookMaterials::FigureNormal() {
    return WhiteLit("Figure");
}

std::shared_ptr<engine::Material> LookMaterials::FigureOutline() {
    auto material = WhiteLit("FigureOutline");
    material->SetFloat(engine::Material::OutlineWidthId, AppConstants::OutlineWidth);
    material->SetColor(engine::Material::OutlineColorId, engine::Color(0.1f, 0.1f, 0.1f));
    return material;
}

std::shared_ptr<engine::Material> LookMaterials::CarPaint() {
    return WhiteLit("CarPaint");
}

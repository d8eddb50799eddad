/*
 * Makes the look's lit materials, each starting as white from WhiteLit. Painted, MarkerInk and
 * Trim hand out shared instances kept in statics, so changing one changes whatever draws with it.
 * The figure, car paint and marker plate functions make a new material on each call, which the
 * caller may alter freely.
 */
#include "game/look/LookMaterials.h"

#include <array>
#include <map>

#include "engine/math/Color.h"
#include "game/flow/AppConstants.h"
#include "game/look/LookPalette.h"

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

float LookMaterials::Luma(const engine::Color& color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

const std::shared_ptr<engine::Material>& LookMaterials::MarkerInk(const engine::Color& base) {
    static const std::shared_ptr<engine::Material> dark = [] {
        auto material = WhiteLit("MarkerInkDark");
        material->SetColor(LookPalette::MarkerInkDark);
        return material;
    }();
    static const std::shared_ptr<engine::Material> light = [] {
        auto material = WhiteLit("MarkerInkLight");
        material->SetColor(LookPalette::MarkerInkLight);
        return material;
    }();
    // The inks' lumas are about 0.136 and 0.997, so the switch lies at 0.566: a base of 0.7 is
    // 0.564 from dark but 0.297 from light and gets the dark ink. A tie goes to dark.
    const float luma = Luma(base);
    const float fromDark = luma - Luma(LookPalette::MarkerInkDark);
    const float fromLight = Luma(LookPalette::MarkerInkLight) - luma;
    return fromDark >= fromLight ? dark : light;
}

const std::shared_ptr<engine::Material>& LookMaterials::Trim(const engine::Color& color) {
    // Shared per colour, so every car of one skin still draws in one batch.
    static std::map<std::array<float, 4>, std::shared_ptr<engine::Material>> materials;
    // A new colour yields an empty pointer here, filled just below. The key is the exact
    // components, so nearly equal colours get separate materials. Map entries stay put as others
    // are added, so references returned earlier remain valid.
    auto& material = materials[{color.r, color.g, color.b, color.a}];
    if (!material) {
        material = WhiteLit("Trim");
        material->SetColor(color);
    }
    return material;
}

std::shared_ptr<engine::Material> LookMaterials::MarkerPlate() {
    return WhiteLit("MarkerPlate");
}

/*
 * Keeps a material's properties in two short lists, one of colours and one of floats, both
 * searched from the front by integer id. Names become ids through one table shared by all
 * materials, and the constructor seeds the four built-in ids so that a new material already has
 * them. Setting overwrites the matching entry or appends one, which keeps an id at most once per
 * list.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace engine {

int Material::PropertyToID(std::string_view name) {
    static std::unordered_map<std::string, int> ids = {
        {"_Color", ColorId},
        {"_OtlColor", OutlineColorId},
        {"_OtlWidth", OutlineWidthId},
        {"_Diffuse", DiffuseId},
    };
    auto found = ids.find(std::string(name));
    if (found != ids.end()) {
        return found->second;
    }
    // The table starts with ids 1 to 4 and never shrinks, so its size plus one is still unused:
    // the first unknown name gets 5, the next 6.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

Material::Material(ShaderKind shader, std::string name)
    : shaderKind(shader), materialName(std::move(name)) {
    SetColor(ColorId, Color::White());
    SetColor(OutlineColorId, Color::Black());
    SetFloat(OutlineWidthId, 0.0f);
    SetFloat(DiffuseId, 0.0f);
}

bool Material::transparent() const {
    return blended || shaderKind == ShaderKind::SoftDisc || shaderKind == ShaderKind::Text;
}

// Colours and floats share one id space, so a match in either list counts.
bool Material::HasProperty(int id) const {
    return std::any_of(colors.begin(), colors.end(), [id](const auto& p) { return p.id == id; }) ||
           std::any_of(floats.begin(), floats.end(), [id](const auto& p) { return p.id == id; });
}

Color Material::GetColor(int id) const {
    for (const auto& p : colors) {
        if (p.id == id) {
            return p.value;
        }
    }
    return Color::Clear();
}

void Material::SetColor(int id, const Color& color) {
    for (auto& p : colors) {
        if (p.id == id) {
            p.value = color;
            return;
        }
    }
    colors.push_back({id, color});
}

float Material::GetFloat(int id) const {
    for (const auto& p : floats) {
        if (p.id == id) {
            return p.value;
        }
    }
    return 0.0f;
}

void Material::SetFloat(int id, float value) {
    for (auto& p : floats) {
        if (p.id == id) {
            p.value = value;
            return;
        }
    }
    floats.push_back({id, value});
}

}  // namespace engine

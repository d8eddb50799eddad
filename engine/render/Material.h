#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ShaderKind.h"

namespace engine {

// A shader with named colour and float properties. Copying a material makes an independent copy,
// which is how every renderer gets its own. Properties the shaders read: "_Color" (base colour),
// "_OtlColor" and "_OtlWidth" (outline colour and width in points, 0 = no outline) and "_Diffuse"
// (darkening, 0 none … 1 black).
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");

    // Names map to small stable ids, so hot paths can skip the string compare.
    static int PropertyToID(std::string_view name);
    static constexpr int ColorId = 1;
    static constexpr int OutlineColorId = 2;
    static constexpr int OutlineWidthId = 3;
    static constexpr int DiffuseId = 4;

    const std::string& name() const { return materialName; }
    void SetName(std::string name) { materialName = std::move(name); }
    ShaderKind shader() const { return shaderKind; }
    void SetShader(ShaderKind shader) { shaderKind = shader; }
    // Blended over what is behind it (alpha from "_Color"); SoftDisc and Text always are.
    bool transparent() const;
    void SetTransparent(bool value) { blended = value; }

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    // A property never set reads as clear and 0.
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetColor(int id, const Color& color);
    void SetColor(std::string_view name, const Color& color) {
        SetColor(PropertyToID(name), color);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }

    Color color() const { return GetColor(ColorId); }
    void SetColor(const Color& color) { SetColor(ColorId, color); }

private:
    struct ColorProperty {
        int id;
        Color value;
    };
    struct FloatProperty {
        int id;
        float value;
    };

    ShaderKind shaderKind;
    std::string materialName;
    bool blended = false;
    std::vector<ColorProperty> colors;
    std::vector<FloatProperty> floats;
};

}  // namespace engine

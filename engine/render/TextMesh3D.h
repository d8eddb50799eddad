#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

// Text standing in the scene (level numbers, spawner counters), centred on its object and
// facing -z like a quad. Its colour is the material's "_Color" and "_Diffuse" darkens it.
class TextMesh3D : public Behaviour {
public:
    TextMesh3D();
    explicit TextMesh3D(std::string text);
    ~TextMesh3D() override;

    const std::string& text() const { return content; }
    void SetText(std::string text);
    // World height of one line of text; negative values count as 0.
    float lineHeight() const { return height; }
    void SetLineHeight(float value) { height = value > 0.0f ? value : 0.0f; }
    Color color() const { return textMaterial.color(); }
    void SetColor(const Color& color) { textMaterial.SetColor(color); }
    // The text's own material.
    Material& material() { return textMaterial; }
    const Material& material() const { return textMaterial; }

    // Unique per text for the life of the process; the version grows with every new string.
    std::uint64_t id() const { return textId; }
    std::uint64_t version() const { return textVersion; }

    static const std::vector<TextMesh3D*>& All();

private:
    std::uint64_t textId;
    std::uint64_t textVersion = 1;
    std::string content;
    float height = 0.5f;
    Material textMaterial;
};

}  // namespace engine

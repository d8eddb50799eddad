/*
 * Registers each text in a shared list for its lifetime and gives it the id and version by which a
 * cached texture is matched.
 */
#include "engine/render/TextMesh3D.h"

#include <atomic>

#include "engine/render/InstanceList.h"

namespace engine {

namespace {
InstanceList<TextMesh3D>& Texts() {
    static InstanceList<TextMesh3D> list;
    return list;
}

std::uint64_t NextTextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

TextMesh3D::TextMesh3D() : TextMesh3D(std::string()) {}

TextMesh3D::TextMesh3D(std::string text)
    : textId(NextTextId()), content(std::move(text)), textMaterial(ShaderKind::Text, "Text") {
    Texts().Add(this);
}

TextMesh3D::~TextMesh3D() {
    Texts().Remove(this);
}

void TextMesh3D::SetText(std::string text) {
    // Setting the same string again keeps the version, so the text is not rasterised anew.
    if (text != content) {
        content = std::move(text);
        ++textVersion;
    }
}

const std::vector<TextMesh3D*>& TextMesh3D::All() {
    return Texts().items();
}

}  // namespace engine

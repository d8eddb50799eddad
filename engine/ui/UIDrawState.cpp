/*
 * Turns one local rectangle into four vertices with screen positions and appends them, with this
 * state's clip, to the draw list.
 */
#include "engine/ui/UIDrawState.h"

#include <array>

namespace engine {

// Needs a non-null list. The alpha field is not applied here: color reaches the vertices as given.
void UIDrawState::AddQuad(const Rect2D& quad, const Rect2D& uv, const Color& color,
                          const Rect2D& shapeRect, const Vector4& shape, const Vector4& fill,
                          const std::shared_ptr<UITexture>& texture,
                          const std::vector<UIHole>& holes) const {
    // uv rows run from the top of the texture, so the quad's top edge takes uv.y.
    const Vector2 corners[4] = {
        quad.min(), {quad.x + quad.width, quad.y}, quad.max(), {quad.x, quad.y + quad.height}};
    const Vector2 uvs[4] = {{uv.x, uv.y + uv.height},
                            {uv.x + uv.width, uv.y + uv.height},
                            {uv.x + uv.width, uv.y},
                            {uv.x, uv.y}};
    Vector2 centre = shapeRect.center();
    std::array<UIVertex, 4> vertices;
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = Vector2(matrix * glm::vec3(corners[i], 1.0f));
        vertices[i].uv = uvs[i];
        vertices[i].color = color;
        // Taken before the matrix, so shape distances stay in local units: with the centre at (50,
        // 20), corner (0, 0) gives (-50, -20).
        vertices[i].local = corners[i] - centre;
        vertices[i].shape = shape;
        vertices[i].fill = fill;
    }
    list->AddQuad(vertices, texture, clip, holes);
}

}  // namespace engine

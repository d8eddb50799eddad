#pragma once

#include <glm/mat3x3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIHole.h"

namespace engine {

class FontCache;

// What an element needs to draw itself: where its local units land on the screen, the alpha of
// the groups above it and the clip rectangle of the masks above it.
struct UIDrawState {
    UIDrawList* list = nullptr;
    FontCache* fonts = nullptr;
    glm::mat3 matrix{1.0f};  // local units to screen pixels
    float canvasScale = 1.0f;
    float alpha = 1.0f;
    std::optional<Rect2D> clip;

    // Adds the local rectangle quad as four corners mapped to the screen; shapeRect is the
    // rectangle the shape parameters (corner radius, fills) refer to.
    void AddQuad(const Rect2D& quad, const Rect2D& uv, const Color& color, const Rect2D& shapeRect,
                 const Vector4& shape, const Vector4& fill,
                 const std::shared_ptr<UITexture>& texture,
                 const std::vector<UIHole>& holes = {}) const;
};

}  // namespace engine

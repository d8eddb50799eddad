#pragma once

#include <memory>

#include "engine/ui/Rect2D.h"
#include "engine/ui/UITexture.h"

namespace engine {

// A region of a texture, in texture pixels with rows counted from the top.
struct Sprite {
    std::shared_ptr<UITexture> texture;
    Rect2D region;

    static Sprite Whole(std::shared_ptr<UITexture> texture) {
        Rect2D all{0.0f, 0.0f, 0.0f, 0.0f};
        if (texture) {
            all.width = static_cast<float>(texture->width());
            all.height = static_cast<float>(texture->height());
        }
        return {std::move(texture), all};
    }
};

}  // namespace engine

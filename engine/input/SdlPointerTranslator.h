#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/PointerSample.h"
#include "engine/math/Vector.h"

namespace engine {

// Turns SDL mouse and finger events into pointer samples in drawable pixels with the origin at
// the lower left. The left mouse button is a pointer like a finger; other buttons are not.
// Events SDL makes up from the other kind (mouse from touch, touch from mouse) are dropped, so
// nothing arrives twice even if the hints that switch them off were overridden.
class SdlPointerTranslator {
public:
    static constexpr long long MousePointerId = -1;

    // windowSize is in the window's own units (mouse coordinates), drawableSize in pixels.
    void SetScreen(const Vector2& windowSize, const Vector2& drawableSize);
    std::optional<PointerSample> Translate(const SDL_Event& event) const;

private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalised(float x, float y) const;

    Vector2 window{1080.0f, 1920.0f};
    Vector2 drawable{1080.0f, 1920.0f};
};

}  // namespace engine

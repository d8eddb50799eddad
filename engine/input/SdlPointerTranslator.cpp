/*
 * Converts SDL mouse and finger events into one kind of sample, and gives nothing for other
 * events. Mouse coordinates arrive in window units and finger coordinates as fractions of the
 * window, so each has its own conversion. Both scale to the drawable size last accepted by
 * SetScreen and flip the vertical axis, because SDL counts down from the top.
 */
#include "engine/input/SdlPointerTranslator.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SdlPointerTranslator::SetScreen(const Vector2& windowSize, const Vector2& drawableSize) {
    // Negating the whole test also refuses NaN, which fails every comparison. The earlier sizes
    // then stay in use, so FromWindow never divides by zero.
    if (!(windowSize.x > 0.0f && windowSize.y > 0.0f && drawableSize.x > 0.0f &&
          drawableSize.y > 0.0f)) {
        Log::Warning("Input: screen size " + std::to_string(drawableSize.x) + "x" +
                     std::to_string(drawableSize.y) + " ignored");
        return;
    }
    window = windowSize;
    drawable = drawableSize;
}

Vector2 SdlPointerTranslator::FromWindow(float x, float y) const {
    // With a 400x800 window and an 800x1600 drawable, (100, 200) becomes (200, 1200).
    return {x * drawable.x / window.x, drawable.y - y * drawable.y / window.y};
}

Vector2 SdlPointerTranslator::FromNormalised(float x, float y) const {
    // With an 800x1600 drawable, (0.25, 0.25) becomes (200, 1200).
    return {x * drawable.x, (1.0f - y) * drawable.y};
}

std::optional<PointerSample> SdlPointerTranslator::Translate(const SDL_Event& event) const {
    using Kind = PointerSample::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            return PointerSample{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                                 FromWindow(static_cast<float>(b.x), static_cast<float>(b.y)),
                                 MousePointerId};
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            // Motion is passed on whether or not a button is held; the receiver tells a drag from
            // hovering.
            return PointerSample{Kind::Move,
                                 FromWindow(static_cast<float>(m.x), static_cast<float>(m.y)),
                                 MousePointerId};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) {
                return std::nullopt;
            }
            // Only the three finger types reach this point, so the last case is motion.
            Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                        : event.type == SDL_FINGERUP ? Kind::Up
                                                     : Kind::Move;
            return PointerSample{kind, FromNormalised(f.x, f.y),
                                 static_cast<long long>(f.fingerId)};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine

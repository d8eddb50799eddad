#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class UIElement;
}  // namespace engine

// The badge of a button that offers a rewarded ad: "AD" beside an icon that is a spinning ring
// while no rewarded ad is ready and a play triangle once one is (AdLoadingIcon switches them).
struct RewardedBadge {
    static const engine::Color Blue;

    engine::Image* badge = nullptr;
    // The element that turns; the two faces are its children.
    engine::UIElement* icon = nullptr;
    engine::UIElement* loadingFace = nullptr;
    engine::UIElement* loadedFace = nullptr;

    // Made as a child of parent, centred at position; it never catches a tap of its own.
    static RewardedBadge Paint(engine::UIElement& parent, engine::Vector2 position,
                               engine::Vector2 size);
};

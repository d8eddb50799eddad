#pragma once

#include "engine/physics/TriggerArea2D.h"
#include "engine/ui/UIElement.h"

// Lays a trigger area over an element's box on screen, where the roulette's areas meet.
inline void FitAreaToElement(engine::TriggerArea2D& area, const engine::UIElement& element) {
    const engine::Rect2D box = element.ScreenBounds();
    area.SetRect({box.x, box.y}, {box.width, box.height});
}

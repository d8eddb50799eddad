/*
 * Holds its target as a pointer with a life watch and checks the watch before following the
 * pointer, so a destroyed hole reads as no target.
 */
#include "engine/ui/TapFilter.h"

#include "engine/ui/UIElement.h"

namespace engine {

void TapFilter::SetTarget(UIElement& newHole) {
    hole = &newHole;
    holeWatch = newHole.Watch();
}

void TapFilter::ClearTarget() {
    hole = nullptr;
    holeWatch = LifeWatch();
}

UIElement* TapFilter::target() const {
    return holeWatch.Alive() ? hole : nullptr;
}

bool TapFilter::IsRaycastLocationValid(const Vector2& screenPoint) const {
    UIElement* open = target();
    if (open == nullptr || !open->activeInHierarchy()) {
        return true;
    }
    return !open->ContainsScreenPoint(screenPoint);
}

}  // namespace engine

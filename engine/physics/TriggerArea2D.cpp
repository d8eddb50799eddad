/*
 * Registers the area with TriggerAreas for its lifetime and answers the two questions Step asks:
 * whether it counts and whether it overlaps another.
 */
#include "engine/physics/TriggerArea2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerAreas.h"

namespace engine {

TriggerArea2D::TriggerArea2D() : areaId(TriggerAreas::Add(*this)) {}

TriggerArea2D::~TriggerArea2D() {
    TriggerAreas::Remove(*this);
}

void TriggerArea2D::SetRect(const Vector2& position, const Vector2& size) {
    // Written as a negation so that NaN is refused too; the previous rectangle stays.
    if (!(size.x >= 0.0f && size.y >= 0.0f)) {
        Log::Warning("A trigger area on '" + gameObject().name() + "' refused a negative size");
        return;
    }
    rectMin = position;
    rectSize = size;
}

bool TriggerArea2D::Counts() const {
    return isEnabled && !IsDestroyed() && gameObject().activeInHierarchy();
}

// An area of zero size still overlaps when it lies strictly inside the other.
bool TriggerArea2D::Overlaps(const TriggerArea2D& other) const {
    const Vector2 aMax = max();
    const Vector2 bMax = other.max();
    return rectMin.x < bMax.x && other.rectMin.x < aMax.x && rectMin.y < bMax.y &&
           other.rectMin.y < aMax.y;
}

}  // namespace engine

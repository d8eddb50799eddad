#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace engine {

// A rectangle in interface coordinates that tells when another area starts overlapping it.
// Overlaps are checked once per frame in the physics stage; both areas of a new overlap get
// OnTriggerEnter with the other one. Touching edges do not overlap. An area counts while enabled
// on an object active in the hierarchy; one that stops counting and comes back enters again.
class TriggerArea2D : public Component {
public:
    TriggerArea2D();
    ~TriggerArea2D() override;

    // position is the lower-left corner; a negative size is refused with a warning.
    void SetRect(const Vector2& position, const Vector2& size);
    const Vector2& min() const { return rectMin; }
    Vector2 max() const { return rectMin + rectSize; }
    const Vector2& size() const { return rectSize; }
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }
    bool Counts() const;
    bool Overlaps(const TriggerArea2D& other) const;
    std::uint64_t id() const { return areaId; }

    Event<TriggerArea2D&> OnTriggerEnter;

private:
    Vector2 rectMin{0.0f};
    Vector2 rectSize{0.0f};
    bool isEnabled = true;
    std::uint64_t areaId;
};

}  // namespace engine

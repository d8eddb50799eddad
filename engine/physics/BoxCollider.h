#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// A box in the object's local space (center and size, scaled, rotated and moved by the
// transform) that ray casts can hit. It counts while enabled on an object active in the
// hierarchy; its object's layer is the one layer masks select by.
class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;

    const Vector3& center() const { return localCenter; }
    void SetCenter(const Vector3& c) { localCenter = c; }
    const Vector3& size() const { return localSize; }
    void SetSize(const Vector3& s) { localSize = s; }
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }
    bool Counts() const;

    // The box in world space: its centre, unit axes and half extents along them.
    Vector3 WorldCenter() const;
    Quaternion WorldRotation() const;
    Vector3 WorldHalfExtents() const;

private:
    Vector3 localCenter{0.0f};
    Vector3 localSize{1.0f};
    bool isEnabled = true;
};

}  // namespace engine

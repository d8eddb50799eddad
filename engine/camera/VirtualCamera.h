#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// A camera placement the brain can make live. With a follow target it sits at the target's
// position plus the follow offset (in world axes); with a look-at target it aims at the target's
// position plus the tracked offset. Without targets its own transform is the placement. The
// enabled one on an active object with the highest priority is live; on a tie the one enabled
// last wins.
class VirtualCamera : public Behaviour {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    int priority() const { return cameraPriority; }
    void SetPriority(int value) { cameraPriority = value; }
    float fieldOfView() const { return fov; }
    // Degrees, kept within 1..179.
    void SetFieldOfView(float degrees);

    // Null clears; a target that is destroyed counts as none.
    void SetFollow(Transform* target);
    Transform* follow() const;
    const Vector3& followOffset() const { return offset; }
    void SetFollowOffset(const Vector3& value) { offset = value; }

    void SetLookAt(Transform* target);
    Transform* lookAt() const;
    const Vector3& trackedObjectOffset() const { return trackedOffset; }
    void SetTrackedObjectOffset(const Vector3& value) { trackedOffset = value; }

    // Moves its own transform to follow and aim as set, and gives the resulting placement.
    CameraState UpdateState();
    // Grows each time a virtual camera is enabled, for the tie rule.
    std::uint64_t activationStamp() const { return stamp; }

    static const std::vector<VirtualCamera*>& All();

protected:
    void OnEnable() override;

private:
    int cameraPriority = 10;
    float fov = 60.0f;
    Ref<GameObject> followTarget;
    Ref<GameObject> lookAtTarget;
    Vector3 offset{0.0f};
    Vector3 trackedOffset{0.0f};
    std::uint64_t stamp = 0;
};

}  // namespace engine

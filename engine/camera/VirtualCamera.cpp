/*
 * Keeps a list of all virtual cameras, joined on construction and left on destruction, and works
 * out each one's placement on request. Targets are held as references to their objects and looked
 * up again at each use.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/InstanceList.h"

namespace engine {

namespace {
InstanceList<VirtualCamera>& VirtualCameras() {
    // Built on first use, so a camera constructed early still finds the list ready.
    static InstanceList<VirtualCamera> list;
    return list;
}

std::uint64_t NextStamp() {
    static std::uint64_t next = 0;
    // The first stamp is 1, which leaves 0 for a camera that was never enabled.
    return ++next;
}

Transform* TransformOf(const Ref<GameObject>& target) {
    GameObject* object = target.get();
    return object != nullptr ? &object->transform() : nullptr;
}
}  // namespace

VirtualCamera::VirtualCamera() {
    VirtualCameras().Add(this);
}

VirtualCamera::~VirtualCamera() {
    VirtualCameras().Remove(this);
}

void VirtualCamera::SetFieldOfView(float degrees) {
    fov = std::clamp(degrees, 1.0f, 179.0f);
}

void VirtualCamera::SetFollow(Transform* target) {
    followTarget = target != nullptr ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>();
}

Transform* VirtualCamera::follow() const {
    return TransformOf(followTarget);
}

void VirtualCamera::SetLookAt(Transform* target) {
    lookAtTarget = target != nullptr ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>();
}

Transform* VirtualCamera::lookAt() const {
    return TransformOf(lookAtTarget);
}

CameraState VirtualCamera::UpdateState() {
    Transform& own = transform();
    if (const Transform* target = follow()) {
        own.SetPosition(target->position() + offset);
    }
    if (const Transform* target = lookAt()) {
        // Measured after the follow step has moved the camera, so the aim fits the new position
        // and not last frame's.
        const Vector3 aim = target->position() + trackedOffset - own.position();
        // A target almost at the camera's own position gives no usable direction, so the previous
        // rotation stays.
        if (glm::length(aim) > 1e-6f) {
            own.SetRotation(Quaternions::LookRotation(aim));
        }
    }
    return {own.position(), own.rotation(), fov};
}

void VirtualCamera::OnEnable() {
    stamp = NextStamp();
}

const std::vector<VirtualCamera*>& VirtualCamera::All() {
    return VirtualCameras().items();
}

}  // namespace engine

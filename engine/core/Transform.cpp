/*
 * Keeps a tree of local poses and derives world values from it on demand. Setters write local
 * values and mark the subtree dirty; localToWorldMatrix rebuilds a dirty matrix from the parent's,
 * while world rotation and scale are multiplied up the parent chain at each call. World setters
 * convert their argument into the parent's space and go through the local setters, so the marking
 * happens in one way. Parent links and sibling lists must change together, and SetParent then
 * tells the world, which re-checks activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Transform::MarkDirty() {
    // A clean child always has a clean parent, so a dirty node has only dirty descendants.
    if (dirty) {
        return;
    }
    // Stopping early at a dirty node is sound only while the matrix is cleaned parent first, as
    // localToWorldMatrix does.
    dirty = true;
    for (Transform* child : childList) {
        child->MarkDirty();
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPos = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRot = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScl = s;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return Quaternions::ToEuler(localRot);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternions::Euler(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty) {
        // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position
        // (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
                          glm::scale(glm::mat4(1.0f), localScl);
        // The recursion cleans every dirty ancestor before this node is marked clean.
        worldMatrix = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        dirty = false;
    }
    return worldMatrix;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    // The fourth column of the matrix holds the translation.
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

Vector3 Transform::eulerAngles() const {
    return Quaternions::ToEuler(rotation());
}

void Transform::SetPosition(const Vector3& p) {
    // Under an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) becomes the
    // local position (2, 0, 0).
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so local is the parent's inverse times the world one;
    // the order of the factors matters.
    SetLocalRotation(parentTransform ? glm::inverse(parentTransform->rotation()) * q : q);
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternions::Euler(degrees));
}

Vector3 Transform::forward() const {
    return rotation() * Vectors::Forward;
}
Vector3 Transform::right() const {
    return rotation() * Vectors::Right;
}
Vector3 Transform::up() const {
    return rotation() * Vectors::Up;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    SetRotation(Quaternions::LookRotation(worldTarget - position(), worldUp));
}

void Transform::Translate(const Vector3& worldDelta) {
    SetPosition(position() + worldDelta);
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right applies the new turn before the existing rotation, which makes it
    // relative to the object's own axes.
    SetLocalRotation(localRot * Quaternions::Euler(eulerDegrees));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // The 1 in w lets the translation take part.
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform) {
        t = t->parentTransform;
    }
    return *t;
}

std::vector<Transform*>& Transform::Siblings() const {
    // The list follows the current parentTransform, so a reference taken before a change of parent
    // names the old list.
    return parentTransform ? parentTransform->childList : owner->world->Roots();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) {
        return;
    }
    if (owner->IsDestroyed()) {
        Log::Warning("'" + owner->name() + "' is destroyed and cannot change parent");
        return;
    }
    // A cycle would leave the walks up the parents, such as root() and rotation(), without an end.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warning("'" + owner->name() + "' cannot be parented under itself or a child of it");
        return;
    }
    // The world pose and activity are read before the links change, since all of them depend on
    // the current parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner->activeInHierarchy();

    // Siblings() is the old list here and the new one after the assignment, so these three lines
    // must keep their order.
    std::erase(Siblings(), this);
    parentTransform = newParent;
    Siblings().push_back(this);
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vectors::One;
        // World scale 6 under parent scale 2 gives local 3; a parent axis of 0 cannot be divided
        // by, so the world value is kept as the local one.
        auto divide = [](float s, float p) { return p != 0.0f ? s / p : s; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Comes last because it may run OnEnable or OnDisable hooks, which then see the finished links
    // and pose.
    owner->world->Reparented(*owner, wasActive);
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= childList.size()) {
        Log::Warning("Child " + std::to_string(index) + " of '" + owner->name() +
                     "' does not exist");
        return nullptr;
    }
    return childList[index];
}

Transform* Transform::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (Transform* child : childList) {
        // Destroyed children stay in the list until the world's sweep, so they are skipped here.
        if (child->gameObject().name() == first && !child->gameObject().IsDestroyed()) {
            if (slash == std::string::npos) {
                return child;
            }
            // Names may repeat: for "a/b", if the first "a" has no "b", the search goes on with
            // the next "a".
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    // Removed first, so the index counts among the others: moving A to 2 in A, B, C leaves B, C
    // and gives B, C, A.
    std::erase(siblings, this);
    const auto clamped =
        static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform, one past the last slot; SetSiblingIndex clamps it
    // after the removal.
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parentTransform) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

}  // namespace engine

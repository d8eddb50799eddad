#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent; world values are derived
// and cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    const Vector3& localPosition() const { return localPos; }
    const Quaternion& localRotation() const { return localRot; }
    const Vector3& localScale() const { return localScl; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    // Parent scales multiplied per axis; exact unless a rotated parent is scaled unevenly.
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vectors::Up);
    void Translate(const Vector3& worldDelta);
    // Turns about the object's own axes.
    void Rotate(const Vector3& eulerDegrees);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Rotation only: directions keep their length.
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    Transform* parent() const { return parentTransform; }
    Transform& root();
    // Keeps the world pose when worldPositionStays, as engines do by default. Parenting under
    // itself or a descendant, or moving a destroyed object, is refused with a warning.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return childList; }
    std::size_t childCount() const { return childList.size(); }
    // Null (with a warning) when out of range.
    Transform* GetChild(std::size_t index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    // Order among the siblings (roots count as siblings of each other).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // True for this transform itself and for every descendant of other.
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    std::vector<Transform*>& Siblings() const;

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    // Next to the local values, so a tween's write of one touches a single cache line.
    mutable bool dirty = true;
    Vector3 localPos{0.0f};
    Quaternion localRot{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScl{1.0f};
    mutable glm::mat4 worldMatrix{1.0f};
};

}  // namespace engine

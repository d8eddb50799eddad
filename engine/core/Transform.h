#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent; world values are derived.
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
    void Rotate(const Vector3& eulerDegrees);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    Transform* parent() const { return parentTransform; }
    // Keeps the world pose when worldPositionStays, as engines do by default.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return childList; }
    std::size_t childCount() const { return childList.size(); }
    Transform* GetChild(std::size_t index) const;
    Transform* Find(const std::string& childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    void MarkDirty();
    void Detach();

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    Vector3 localPos{0.0f};
    Quaternion localRot{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScl{1.0f};
    mutable glm::mat4 worldMatrix{1.0f};
    mutable bool dirty = true;
};

}  // namespace engine

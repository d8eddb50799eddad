#pragma once

#include "engine/core/LifeToken.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a GameObject. Owned by its object; destroyed with it.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    // Reports dead from the moment the component (or its object) is destroyed, although the
    // memory stays until the end of the frame, so no callback reaches it after Destroy.
    LifeWatch Watch() const { return life.Watch(); }
    bool IsDestroyed() const { return life.Ended(); }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;
    LifeToken life;
};

}  // namespace engine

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
    // Reports dead once the component (or its object) is destroyed or pending destruction.
    LifeWatch Watch() const { return life.Watch(); }
    bool IsDestroyed() const { return life.Ended(); }

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner = nullptr;
    LifeToken life;
};

}  // namespace engine

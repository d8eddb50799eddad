/*
 * Forwards creation, destruction, activation and persistence to the world. Create finds it through
 * the current Runtime, as no object exists yet; the others use the pointer stored at construction.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world(&world), objectName(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().world().Create(std::move(name), parent);
}

void GameObject::Destroy(GameObject& object) {
    object.world->Destroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    object.world->DontDestroyOnLoad(object);
}

void GameObject::DestroyComponent(Component& component) {
    component.gameObject().world->Destroy(component);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " refused for '" + objectName +
                     "': layers are 0 to 31");
        return;
    }
    objectLayer = layer;
}

bool GameObject::activeInHierarchy() const {
    // Starts at this object's own transform and climbs to the root, so one inactive ancestor is
    // enough to answer false.
    for (const Transform* t = &objectTransform; t; t = t->parent()) {
        if (!t->gameObject().active) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    world->SetActive(*this, value);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set before Attached, so the world receives a component that already knows its
    // object. Moving the unique_ptr leaves ref valid.
    ref.owner = this;
    components.push_back(std::move(component));
    world->Attached(ref);
}

}  // namespace engine

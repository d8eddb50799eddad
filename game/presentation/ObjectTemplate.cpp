/*
 * Creates a named object, poses it in the world and lets the recipe decorate it.
 */
#include "game/presentation/ObjectTemplate.h"

engine::GameObject& ObjectTemplate::Instantiate(engine::Vector3 position,
                                                engine::Quaternion rotation,
                                                engine::Transform* parent) const {
    engine::GameObject& object = engine::GameObject::Create(objectName, parent);
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    // A default-built template has no decorator and yields a bare object.
    if (decorate) {
        decorate(object);
    }
    return object;
}

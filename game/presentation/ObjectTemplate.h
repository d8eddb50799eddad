#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// A recipe for scene objects, the code counterpart of a prefab: a name and what to put on a new
// object once it stands at its place.
class ObjectTemplate {
public:
    using Decorate = std::function<void(engine::GameObject&)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Decorate decorate)
        : objectName(std::move(name)), decorate(std::move(decorate)) {}

    bool IsSet() const { return !objectName.empty(); }
    const std::string& name() const { return objectName; }

    // At a world position and rotation, under a parent when one is given.
    engine::GameObject& Instantiate(engine::Vector3 position, engine::Quaternion rotation,
                                    engine::Transform* parent = nullptr) const;

private:
    std::string objectName;
    Decorate decorate;
};

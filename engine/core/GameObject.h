#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Transform.h"

namespace engine {

// A named object in the loaded scene with a transform and components. Objects are owned by the
// runtime's world: create them with GameObject::Create and remove them with GameObject::Destroy
// (deferred to the end of the frame). Hold them across frames as Ref<GameObject>.
class GameObject {
public:
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Deferred: OnDisable then OnDestroy run at the end of the frame, children go too.
    static void Destroy(GameObject& object);
    // Keeps the object (a root) alive through every scene load.
    static void DontDestroyOnLoad(GameObject& object);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string tag) { objectTag = std::move(tag); }
    int layer() const { return objectLayer; }
    void SetLayer(int layer);

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool persistent() const { return keepOnLoad; }

    Transform& transform() { return objectTransform; }
    const Transform& transform() const { return objectTransform; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Deferred like Destroy of an object.
    static void DestroyComponent(Component& component);

    LifeWatch Watch() const { return life.Watch(); }
    bool IsDestroyed() const { return life.Ended(); }

private:
    friend class World;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool active = true;
    bool keepOnLoad = false;
    Transform objectTransform{*this};
    std::vector<std::unique_ptr<Component>> components;
    LifeToken life;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A named object in the loaded scene with a transform and components. Objects are owned by the
// runtime's world: create them with GameObject::Create and remove them with GameObject::Destroy.
// Destroy takes effect at once for everything that watches the object (Watch, Ref, GetComponent,
// the find functions, routines, timers, events); OnDisable and OnDestroy run and the memory is
// freed at the end of the frame. Hold objects across frames as Ref<GameObject>.
class GameObject {
public:
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Deferred as described above; the children go too. Destroying twice is harmless.
    static void Destroy(GameObject& object);
    // Keeps a root object (and its children) alive through every scene load.
    static void DontDestroyOnLoad(GameObject& object);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string tag) { objectTag = std::move(tag); }
    int layer() const { return objectLayer; }
    // Layers are 0 to 31; anything else is refused with a warning.
    void SetLayer(int layer);

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool persistent() const { return keepOnLoad; }

    Transform& transform() { return objectTransform; }
    const Transform& transform() const { return objectTransform; }

    // A behaviour added to an active object gets Awake and OnEnable before this returns.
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
        AppendComponents(out);
        return out;
    }
    // Searches this object and its descendants, depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : objectTransform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
    }
    // Deferred like Destroy of an object.
    static void DestroyComponent(Component& component);

    LifeWatch Watch() const { return life.Watch(); }
    bool IsDestroyed() const { return life.Ended(); }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <typename T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        AppendComponents(out);
        for (const Transform* child : objectTransform.children()) {
            child->gameObject().AppendComponentsInChildren(out, includeInactive);
        }
    }

    World* world;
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

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class RoutineRunner;
class Transform;

// Every object of the runtime and the lifecycle of their behaviours. A behaviour's hooks follow
// one rule: it is "live" (OnEnable delivered) exactly while it is enabled, its object is active
// in the hierarchy and it is not destroyed; every change of those re-checks it.
class World {
public:
    explicit World(RoutineRunner& routines);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& Create(std::string name, Transform* parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    void Attached(Component& component);
    void SetActive(GameObject& object, bool value);
    void SetEnabled(Behaviour& behaviour, bool value);
    // After a transform moved to another parent: re-checks activation below it.
    void Reparented(GameObject& object, bool wasActiveInHierarchy);

    // Frame phases.
    void StartPending();
    void Update();
    void LateUpdate();
    // OnDisable then OnDestroy of everything destroyed so far, then frees it.
    void DestroyPending();
    void DestroyNonPersistentRoots();
    // Destroys everything, persistent objects too, running their hooks.
    void DestroyAll();

    // Calls fn on every live behaviour, in creation order.
    void ForEachLive(const std::function<void(Behaviour&)>& fn);

    // In creation order; destroyed ones stay listed until the end of the frame.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    std::vector<Transform*>& Roots() { return roots; }

private:
    void Refresh(Behaviour& behaviour);
    void RefreshTree(GameObject& object);
    static void AppendTreeBehaviours(const GameObject& top, std::vector<Behaviour*>& out);
    void MarkDestroyed(GameObject& object);
    void RunTeardownHooks();
    void Sweep();

    RoutineRunner& routines;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Behaviour*> behaviours;
    std::vector<Behaviour*> pendingStart;
    std::vector<GameObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    std::vector<GameObject*> teardownObjects;
    std::vector<Component*> teardownComponents;
    // The outermost RefreshTree's list, kept so toggling objects allocates nothing once grown.
    std::vector<Behaviour*> refreshList;
    bool refreshing = false;
};

}  // namespace engine

/*
 * Owns the game objects and delivers the hooks of their behaviours. Changes to activity, enabling
 * or parent lead to Refresh, which compares what a behaviour should be with its live flag and
 * calls Awake, OnEnable or OnDisable. Destruction has two stages: marking ends the life tokens and
 * queues the items, then RunTeardownHooks calls the last hooks and Sweep unlinks and frees.
 * Between the two stages raw pointers stay valid, which is what lets the frame phases walk their
 * lists while hooks create and destroy.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SafeCall.h"

namespace engine {

namespace {

template <typename Hook>
void Call(Behaviour& b, const char* name, Hook&& hook) {
    SafeCall(std::forward<Hook>(hook),
             [&] { return std::string(name) + " of '" + b.gameObject().name() + "'"; });
}

}  // namespace

World::World(RoutineRunner& routines) : routines(routines) {}

// Teardown stops routines through the runner, so the runner must outlive the world.
World::~World() {
    DestroyAll();
}

GameObject& World::Create(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    objects.push_back(std::move(object));
    if (parent) {
        ref.objectTransform.parentTransform = parent;
        parent->childList.push_back(&ref.objectTransform);
        // A destroyed object has only destroyed descendants, so a child created under one is
        // doomed at once; the returned reference lasts until the sweep.
        if (parent->gameObject().IsDestroyed()) {
            MarkDestroyed(ref);
        }
    } else {
        roots.push_back(&ref.objectTransform);
    }
    return ref;
}

void World::Destroy(GameObject& object) {
    MarkDestroyed(object);
}

void World::Destroy(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    // Only the life ends here; the hooks and the freeing wait for the teardown.
    component.life.End();
    doomedComponents.push_back(&component);
}

void World::MarkDestroyed(GameObject& object) {
    // Returning early also keeps an object from being queued twice.
    if (object.IsDestroyed()) {
        return;
    }
    object.life.End();
    for (auto& component : object.components) {
        component->life.End();
    }
    doomedObjects.push_back(&object);
    for (Transform* child : object.objectTransform.childList) {
        MarkDestroyed(child->gameObject());
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.objectTransform.parent()) {
        Log::Warning("DontDestroyOnLoad only works on root objects; '" + object.name() +
                     "' has a parent");
        return;
    }
    object.keepOnLoad = true;
}

void World::Attached(Component& component) {
    GameObject& object = component.gameObject();
    if (object.IsDestroyed()) {
        // It never enters the behaviour lists, so it gets no Awake and no Start; its memory goes
        // with the object.
        component.life.End();
        return;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) {
        return;
    }
    // Listed before Refresh, so a behaviour added by this one's Awake comes after it in update
    // order.
    behaviours.push_back(behaviour);
    pendingStart.push_back(behaviour);
    Refresh(*behaviour);
}

void World::Refresh(Behaviour& b) {
    if (b.IsDestroyed()) {
        return;
    }
    GameObject& object = b.gameObject();
    if (!b.awoken && object.activeInHierarchy()) {
        // Set before the hook, because Awake may change its own state and re-enter Refresh.
        b.awoken = true;
        Call(b, "Awake", [&] { b.Awake(); });
    }
    // Worked out after Awake, which may have disabled, deactivated or destroyed the behaviour. If
    // Awake switched it off and on again, the nested Refresh has already made it live and OnEnable
    // is not repeated.
    const bool shouldBeLive =
        !b.IsDestroyed() && b.awoken && b.isEnabled && object.activeInHierarchy();
    if (shouldBeLive && !b.live) {
        // The flag changes before the hook, so an OnEnable that disables its own behaviour gets
        // the matching OnDisable from the nested call.
        b.live = true;
        Call(b, "OnEnable", [&] { b.OnEnable(); });
    } else if (!shouldBeLive && b.live) {
        b.live = false;
        routines.StopAll(b);
        Call(b, "OnDisable", [&] { b.OnDisable(); });
    } else if (!shouldBeLive) {
        // Routines started in Awake by a behaviour that then disabled itself.
        routines.StopAll(b);
    }
}

void World::RefreshTree(GameObject& top) {
    // Hooks may reshape the tree, so the behaviours are listed before any runs; nothing is
    // freed before the frame ends. A call from one of those hooks lists into its own vector.
    std::vector<Behaviour*> nested;
    const bool outermost = !refreshing;
    std::vector<Behaviour*>& found = outermost ? refreshList : nested;
    found.clear();
    AppendTreeBehaviours(top, found);
    refreshing = true;
    // Refresh goes by the state at that moment, so a behaviour already handled by a nested call
    // gets no second hook.
    for (Behaviour* b : found) {
        Refresh(*b);
    }
    if (outermost) {
        refreshing = false;
        found.clear();
    }
}

// Depth first, each object's own behaviours before its children's.
void World::AppendTreeBehaviours(const GameObject& top, std::vector<Behaviour*>& out) {
    top.AppendComponents(out);
    for (const Transform* child : top.objectTransform.children()) {
        AppendTreeBehaviours(child->gameObject(), out);
    }
}

void World::SetActive(GameObject& object, bool value) {
    if (object.active == value) {
        return;
    }
    // Under an inactive parent only the object's own flag changes: it is inactive in the hierarchy
    // before and after, and no hooks run.
    const bool was = object.activeInHierarchy();
    object.active = value;
    if (object.activeInHierarchy() != was) {
        RefreshTree(object);
    }
}

void World::SetEnabled(Behaviour& b, bool value) {
    if (b.isEnabled == value) {
        return;
    }
    b.isEnabled = value;
    Refresh(b);
}

void World::Reparented(GameObject& object, bool wasActiveInHierarchy) {
    if (object.objectTransform.parent() &&
        object.objectTransform.parent()->gameObject().IsDestroyed()) {
        // Moving under a destroyed parent destroys the object too; its OnDisable then comes from
        // the teardown, not from a refresh.
        MarkDestroyed(object);
        return;
    }
    if (object.activeInHierarchy() != wasActiveInHierarchy) {
        RefreshTree(object);
    }
}

void World::StartPending() {
    // Behaviours created by a Start also start in this phase.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        // Indexed because a Start that adds behaviours can reallocate the vector.
        Behaviour* b = pendingStart[i];
        // A behaviour that is not live keeps its place in the list and gets Start in a later call,
        // once it is live.
        if (b->started || !b->live || b->IsDestroyed()) {
            continue;
        }
        b->started = true;
        Call(*b, "Start", [b] { b->Start(); });
    }
    std::erase_if(pendingStart, [](Behaviour* b) { return b->started || b->IsDestroyed(); });
}

void World::Update() {
    // Behaviours added meanwhile have not started, so a fixed count is enough.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        // Tested at each behaviour's turn, so one disabled or destroyed by an earlier Update in
        // this pass is skipped.
        if (b->started && b->live && !b->IsDestroyed()) {
            Call(*b, "Update", [b] { b->Update(); });
        }
    }
}

void World::LateUpdate() {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b->started && b->live && !b->IsDestroyed()) {
            Call(*b, "LateUpdate", [b] { b->LateUpdate(); });
        }
    }
}

void World::ForEachLive(const std::function<void(Behaviour&)>& fn) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b->live && !b->IsDestroyed()) {
            // Includes live behaviours that have not started yet. No SafeCall here: an exception
            // from fn ends the walk and reaches the caller.
            fn(*b);
        }
    }
}

void World::RunTeardownHooks() {
    // OnDisable of everything destroyed in this round, then OnDestroy; hooks that destroy more
    // start another round.
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        std::vector<Behaviour*> round;
        for (GameObject* object : doomedObjects) {
            for (auto& c : object->components) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    round.push_back(b);
                }
            }
        }
        for (Component* c : doomedComponents) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                round.push_back(b);
            }
        }
        teardownObjects.insert(teardownObjects.end(), doomedObjects.begin(), doomedObjects.end());
        teardownComponents.insert(teardownComponents.end(), doomedComponents.begin(),
                                  doomedComponents.end());
        // Emptied before any hook runs, so what the hooks destroy is collected for the next round
        // alone.
        doomedObjects.clear();
        doomedComponents.clear();
        for (Behaviour* b : round) {
            if (b->live) {
                b->live = false;
                routines.StopAll(*b);
                Call(*b, "OnDisable", [b] { b->OnDisable(); });
            }
        }
        for (Behaviour* b : round) {
            // Stopped again for routines begun in OnDisable, or in the Awake of a behaviour that
            // was never live.
            routines.StopAll(*b);
            // A behaviour destroyed by itself and then with its object is in the round twice; this
            // flag keeps OnDestroy to one call. Without Awake there is no OnDestroy either.
            if (b->awoken && !b->destroyHookDone) {
                b->destroyHookDone = true;
                Call(*b, "OnDestroy", [b] { b->OnDestroy(); });
            }
        }
    }
}

// Frees whatever is marked destroyed, so it must follow RunTeardownHooks, which leaves nothing
// marked that still waits in the queues.
void World::Sweep() {
    for (GameObject* object : teardownObjects) {
        Transform& t = object->objectTransform;
        if (!t.parentTransform) {
            // A child of a destroyed parent needs no unlinking, as the parent's list is freed with
            // it.
            std::erase(roots, &t);
        } else if (!t.parentTransform->gameObject().IsDestroyed()) {
            std::erase(t.parentTransform->childList, &t);
        }
    }
    auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
    // Must come before the freeing below, because the test reads each behaviour.
    std::erase_if(behaviours, gone);
    std::erase_if(pendingStart, gone);
    for (Component* c : teardownComponents) {
        GameObject& owner = c->gameObject();
        // Components of a destroyed object are left to go with it. Their owner can still be asked
        // here because objects are freed last.
        if (!owner.IsDestroyed()) {
            std::erase_if(owner.components,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
    teardownComponents.clear();
    if (!teardownObjects.empty()) {
        teardownObjects.clear();
        std::erase_if(objects,
                      [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
    }
}

void World::DestroyPending() {
    if (doomedObjects.empty() && doomedComponents.empty()) {
        return;
    }
    RunTeardownHooks();
    Sweep();
}

void World::DestroyNonPersistentRoots() {
    // A copy: destroying does not change the list before the sweep, but hooks may add roots.
    std::vector<Transform*> current = roots;
    for (Transform* root : current) {
        if (!root->gameObject().persistent()) {
            // Only marks; hooks and freeing follow at the next DestroyPending.
            MarkDestroyed(root->gameObject());
        }
    }
}

void World::DestroyAll() {
    // Hooks run during teardown may create objects; those go in the next round.
    for (int round = 0; !objects.empty(); ++round) {
        if (round == 100) {
            Log::Error("Objects kept being created while everything was destroyed; freed unhooked");
            break;
        }
        std::vector<Transform*> current = roots;
        // Marking the roots is enough, since MarkDestroyed goes down through their children.
        for (Transform* root : current) {
            MarkDestroyed(root->gameObject());
        }
        RunTeardownHooks();
        Sweep();
    }
    // After the break these lists may still hold pointers, so they are emptied before the objects
    // they point to are freed.
    doomedObjects.clear();
    doomedComponents.clear();
    behaviours.clear();
    pendingStart.clear();
    roots.clear();
    objects.clear();
}

}  // namespace engine

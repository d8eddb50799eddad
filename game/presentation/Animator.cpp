/*
 * Holds a figure's animation parameters and runs its two-state walk and idle machine. The setters
 * only record values, and a trigger waits in a pending list until Step turns it into a state
 * change. Update calls Step with the frame time, and Step then advances the idle clock and raises
 * OnIdleCycleEnd.
 */
#include "game/presentation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/AppConstants.h"

namespace {
constexpr int WalkTrigger = Animator::StringToHash(AppConstants::Animation_MoveTrigger);
constexpr int IdleTrigger = Animator::StringToHash(AppConstants::Animation_IdleTrigger);
constexpr int FloatBool = Animator::StringToHash(AppConstants::Animation_FloatBool);
}  // namespace

template <typename T>
void Animator::Store(Parameters<T>& list, int id, T value) {
    // A linear search keeps one entry per id, so a repeated set overwrites the value instead of
    // adding a second one.
    for (auto& entry : list) {
        if (entry.first == id) {
            entry.second = value;
            return;
        }
    }
    list.emplace_back(id, value);
}

template <typename T>
T Animator::Read(const Parameters<T>& list, int id) {
    for (const auto& entry : list) {
        if (entry.first == id) {
            return entry.second;
        }
    }
    // A parameter that was never set reads as false or 0.
    return T{};
}

void Animator::SetTrigger(int id) {
    // A trigger already pending keeps its first place in the order.
    if (!GetTrigger(id)) {
        pendingTriggers.push_back(id);
    }
}

void Animator::ResetTrigger(int id) {
    std::erase(pendingTriggers, id);
}

bool Animator::GetTrigger(int id) const {
    return std::find(pendingTriggers.begin(), pendingTriggers.end(), id) != pendingTriggers.end();
}

void Animator::SetBool(int id, bool value) {
    Store(bools, id, value);
}
bool Animator::GetBool(int id) const {
    return Read(bools, id);
}
void Animator::SetInteger(int id, int value) {
    Store(ints, id, value);
}
int Animator::GetInteger(int id) const {
    return Read(ints, id);
}
void Animator::SetFloat(int id, float value) {
    Store(floats, id, value);
}
float Animator::GetFloat(int id) const {
    return Read(floats, id);
}

void Animator::SetIdleCycleSeconds(float seconds) {
    // Written as a negated comparison so that NaN is refused too. A cycle of 0 would keep the loop
    // in Step from ever ending.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        engine::Log::Warning("Animator: the idle cycle must last more than 0 s");
        return;
    }
    idleCycle = seconds;
}

void Animator::Update() {
    Step(engine::Time::deltaTime());
}

void Animator::Step(float deltaTime) {
    // The last walk or idle trigger decides the state, and other ids are dropped when the list is
    // cleared.
    for (int trigger : pendingTriggers) {
        if (trigger == WalkTrigger) {
            currentState = State::Walk;
        } else if (trigger == IdleTrigger) {
            currentState = State::Idle;
            idleElapsed = 0.0f;
        }
    }
    // Cleared before the event is raised, so a trigger set by a listener waits for the next Step.
    pendingTriggers.clear();
    // Floating pauses the idle clock without resetting it.
    if (currentState != State::Idle || GetBool(FloatBool)) {
        return;
    }
    idleElapsed += deltaTime;
    // A long frame raises one event per completed cycle: with a 2 s cycle, 6.5 s elapsed raises
    // three and leaves 0.5 s.
    while (idleElapsed >= idleCycle) {
        idleElapsed -= idleCycle;
        OnIdleCycleEnd.Raise();
    }
}

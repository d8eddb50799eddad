#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The animation parameters of a figure and the small state machine its animation follows: the
// walk trigger starts the walk, the idle trigger returns to the idle cycle. While idle and not
// floating, each idle cycle ends after idleCycleSeconds with OnIdleCycleEnd, the moment the
// idle pose may change. Parameters are addressed by the hash of their name.
class Animator : public engine::Behaviour {
public:
    enum class State { Idle, Walk };

    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return static_cast<int>(hash);
    }

    // Read by the procedural animation.
    engine::Event<> OnIdleCycleEnd;

    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetTrigger(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;

    bool applyRootMotion() const { return rootMotion; }
    void SetApplyRootMotion(bool value) { rootMotion = value; }
    State state() const { return currentState; }

    float idleCycleSeconds() const { return idleCycle; }
    // Refused (with a warning) unless above 0.
    void SetIdleCycleSeconds(float seconds);

    // The transitions: pending triggers in the order they were set, then the idle clock.
    void Step(float deltaTime);

protected:
    void Update() override;

private:
    template <typename T>
    using Parameters = std::vector<std::pair<int, T>>;

    template <typename T>
    static void Store(Parameters<T>& list, int id, T value);
    template <typename T>
    static T Read(const Parameters<T>& list, int id);

    Parameters<bool> bools;
    Parameters<int> ints;
    Parameters<float> floats;
    std::vector<int> pendingTriggers;
    bool rootMotion = true;
    State currentState = State::Idle;
    float idleCycle = 2.0f;
    float idleElapsed = 0.0f;
};

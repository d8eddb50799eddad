#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputActionContext.h"
#include "engine/input/InputValue.h"

namespace engine {

// Button: started and performed on press, canceled on release. Value: started when first
// actuated, performed on every change. PassThrough: performed on every sample.
enum class InputActionType { Button, Value, PassThrough };

// A named action of the input system with callbacks per phase. Subscribe with an owner's watch
// (OnPerformed.Subscribe(Watch(), ...)) so a destroyed owner is never called.
class InputAction {
public:
    InputAction(std::string name, InputActionType type, InputValue initial);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return actionName; }
    InputActionType type() const { return actionType; }
    InputActionPhase phase() const { return currentPhase; }

    Event<const InputActionContext&> OnStarted;
    Event<const InputActionContext&> OnPerformed;
    Event<const InputActionContext&> OnCanceled;

    template <typename T>
    T ReadValue() const {
        return ReadInputValue<T>(currentValue, actionName);
    }
    bool ReadValueAsButton() const { return IsPressedValue(currentValue); }

private:
    friend class InputSystem;
    // Moves the action on with a new value and raises the matching callbacks.
    void Actuate(const InputValue& value, double time);
    void Release(const InputValue& value, double time);
    void Raise(Event<const InputActionContext&>& event, InputActionPhase phase, double time);

    std::string actionName;
    InputActionType actionType;
    InputActionPhase currentPhase = InputActionPhase::Waiting;
    InputValue currentValue;
};

template <typename T>
T InputActionContext::ReadValue() const {
    return ReadInputValue<T>(value, action ? action->name() : std::string());
}

}  // namespace engine

#pragma once

#include "engine/input/InputValue.h"

namespace engine {

class InputAction;

enum class InputActionPhase { Waiting, Started, Performed, Canceled };

// Handed to an action's callbacks: which action, in which phase, with which value.
struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    InputValue value;
    double time = 0.0;  // seconds since start-up

    template <typename T>
    T ReadValue() const;
    // A button reads as pressed; any other value reads as not pressed.
    bool ReadValueAsButton() const { return IsPressedValue(value); }
};

}  // namespace engine

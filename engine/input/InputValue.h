#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/input/TouchState.h"
#include "engine/math/Vector.h"

namespace engine {

// What an action carries: a button state, a screen position or the touch state.
using InputValue = std::variant<bool, Vector2, TouchState>;

// A button value that is down; any other value reads as not pressed.
inline bool IsPressedValue(const InputValue& value) {
    const bool* pressed = std::get_if<bool>(&value);
    return pressed != nullptr && *pressed;
}

// The value as T, or a default T (with a warning naming the action) when it holds another type.
template <typename T>
T ReadInputValue(const InputValue& value, std::string_view actionName) {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    Log::Warning("Input: action '" + std::string(actionName) +
                 "' was read as a type it does not carry");
    return T{};
}

}  // namespace engine

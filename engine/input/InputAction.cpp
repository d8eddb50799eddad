/*
 * Moves an action through its phases and raises the matching event with a copy of the value. The
 * new value is stored before anything is raised, so a callback can read it from the action or from
 * its context.
 */
#include "engine/input/InputAction.h"

namespace engine {

InputAction::InputAction(std::string name, InputActionType type, InputValue initial)
    : actionName(std::move(name)), actionType(type), currentValue(std::move(initial)) {}

void InputAction::Raise(Event<const InputActionContext&>& event, InputActionPhase phase,
                        double time) {
    // Set before the event, so a callback that asks the action for its phase gets the one being
    // raised.
    currentPhase = phase;
    event.Raise(InputActionContext{this, phase, currentValue, time});
}

void InputAction::Actuate(const InputValue& value, double time) {
    currentValue = value;
    switch (actionType) {
        case InputActionType::Button:
            Raise(OnStarted, InputActionPhase::Started, time);
            Raise(OnPerformed, InputActionPhase::Performed, time);
            break;
        case InputActionType::Value:
            if (currentPhase == InputActionPhase::Waiting) {
                Raise(OnStarted, InputActionPhase::Started, time);
            }
            Raise(OnPerformed, InputActionPhase::Performed, time);
            break;
        case InputActionType::PassThrough:
            Raise(OnPerformed, InputActionPhase::Performed, time);
            break;
    }
}

void InputAction::Release(const InputValue& value, double time) {
    currentValue = value;
    Raise(OnCanceled, InputActionPhase::Canceled, time);
    // Comes after the callbacks, which still see Canceled. The next Actuate of a Value action then
    // raises started again.
    currentPhase = InputActionPhase::Waiting;
}

}  // namespace engine

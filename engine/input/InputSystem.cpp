/*
 * Collects pointer samples in a queue and back presses in a counter, then hands them out in
 * Update, so no action callback runs while input is being gathered. Deliver filters the samples by
 * the primary pointer and passes them to Begin, Move and End. These update the shared touch state
 * first, then tell the interface, then the actions.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
InputSystem* current = nullptr;

// Looked up for each event and null when there is no interface, in which case the actions still
// get their input.
UISystem* Interface() {
    return UISystem::Exists() ? &UISystem::Current() : nullptr;
}
}  // namespace

InputSystem::InputSystem() {
    ConfigureSdlHints();
    current = this;
}

InputSystem::~InputSystem() {
    // An older system destroyed after a newer one was created must not clear the newer one's
    // registration.
    if (current == this) {
        current = nullptr;
    }
}

InputSystem& InputSystem::Current() {
    // Valid only while Exists() is true, as the pointer is not checked here.
    return *current;
}
bool InputSystem::Exists() {
    return current != nullptr;
}

void InputSystem::ConfigureSdlHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

InputAction* InputSystem::FindAction(std::string_view name) {
    for (InputAction* action : {&press, &position, &drag, &back}) {
        if (action->name() == name) {
            return action;
        }
    }
    return nullptr;
}

void InputSystem::SetScreenSize(const Vector2& windowSize, const Vector2& drawableSize) {
    translator.SetScreen(windowSize, drawableSize);
}

bool InputSystem::HandleSdlEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The position and id only fill the sample. Deliver uses the touch as it stands when the
        // cancel's turn comes, since samples queued earlier may still move or end it.
        queue.push_back({PointerSample::Kind::Cancel, touch.position, primary.value_or(0)});
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        const SDL_Scancode key = event.key.keysym.scancode;
        if (key != SDL_SCANCODE_ESCAPE && key != SDL_SCANCODE_AC_BACK) {
            return false;
        }
        // A repeat is still reported as handled, but adds no press.
        if (event.key.repeat == 0) {
            ++pendingBacks;
        }
        return true;
    }
    std::optional<PointerSample> sample = translator.Translate(event);
    if (!sample) {
        return false;
    }
    queue.push_back(*sample);
    return true;
}

void InputSystem::InjectPress(const Vector2& screen) {
    queue.push_back({PointerSample::Kind::Down, screen, ScriptPointerId});
}

void InputSystem::InjectMove(const Vector2& screen) {
    queue.push_back({PointerSample::Kind::Move, screen, ScriptPointerId});
}

void InputSystem::InjectRelease(const Vector2& screen) {
    queue.push_back({PointerSample::Kind::Up, screen, ScriptPointerId});
}

void InputSystem::InjectTap(const Vector2& screen) {
    InjectPress(screen);
    InjectRelease(screen);
}

void InputSystem::InjectBack() {
    ++pendingBacks;
}

void InputSystem::Update() {
    // A handler that injects more input has it delivered in this same pass, after the rest.
    if (delivering) {
        return;
    }
    delivering = true;
    while (!queue.empty()) {
        // Taken off the queue before delivery, so pending() no longer counts it while its handlers
        // run.
        PointerSample sample = queue.front();
        queue.pop_front();
        Deliver(sample);
    }
    // A back press never carries a position, so it goes after the frame's touches.
    while (pendingBacks > 0) {
        // Each press runs through started, performed and canceled before the next begins, so two
        // presses in one frame give two full rounds.
        --pendingBacks;
        const double now = Time::realtimeSinceStartup();
        back.Actuate(InputValue(true), now);
        back.Release(InputValue(false), now);
    }
    delivering = false;
}

void InputSystem::Deliver(const PointerSample& sample) {
    double now = Time::realtimeSinceStartup();
    using Kind = PointerSample::Kind;
    bool isPrimary = primary && *primary == sample.pointerId;
    switch (sample.kind) {
        case Kind::Down:
            // A second finger is dropped here, and its moves and lift fail the isPrimary test. It
            // does not take over when the first lifts; it has to go down again.
            if (!primary) {
                Begin(sample, now);
            }
            break;
        case Kind::Move:
            if (isPrimary) {
                Move(sample, now);
            } else if (!primary && sample.pointerId < 0) {
                // The mouse (or a script) hovering still moves the pointer position.
                MovePosition(sample.position, now);
            }
            break;
        case Kind::Up:
            // After a cancel there is no primary, so the pointer's later lift is ignored.
            if (isPrimary) {
                End(sample, TouchPhase::Ended, now);
            }
            break;
        case Kind::Cancel:
            if (primary) {
                // Passing the touch's own position makes the final delta zero.
                End({Kind::Cancel, touch.position, *primary}, TouchPhase::Canceled, now);
            }
            break;
    }
}

void InputSystem::MovePosition(const Vector2& screen, double now) {
    // The phase test lets the first sample through even at (0, 0), which equals the initial value.
    // After that an unchanged position raises nothing, such as a click where the mouse already
    // hovers.
    if (position.phase() != InputActionPhase::Waiting && position.ReadValue<Vector2>() == screen) {
        return;
    }
    position.Actuate(InputValue(screen), now);
}

void InputSystem::Begin(const PointerSample& sample, double now) {
    // Set before any callback, so touching() is already true in the handlers.
    primary = sample.pointerId;
    touch = TouchState{sample.pointerId, TouchPhase::Began, sample.position,
                       Vector2(0.0f),    sample.position,   now};
    if (UISystem* ui = Interface()) {
        ui->PointerDown({sample.position, sample.pointerId});
    }
    MovePosition(sample.position, now);
    press.Actuate(InputValue(true), now);
    drag.Actuate(InputValue(touch), now);
}

void InputSystem::Move(const PointerSample& sample, double now) {
    // Samples without movement stop here, so no Moved state has a zero delta.
    if (sample.position == touch.position) {
        return;
    }
    // Must be taken before position is overwritten: from (10, 20) to (13, 18) it is (3, -2).
    touch.delta = sample.position - touch.position;
    touch.position = sample.position;
    touch.phase = TouchPhase::Moved;
    if (UISystem* ui = Interface()) {
        ui->PointerMove({sample.position, sample.pointerId});
    }
    MovePosition(sample.position, now);
    drag.Actuate(InputValue(touch), now);
}

void InputSystem::End(const PointerSample& sample, TouchPhase phase, double now) {
    // Cleared before the callbacks, so touching() is false in them. The steps below take the id
    // from the sample instead.
    primary.reset();
    // A lift away from the last known position carries that remaining movement in its delta.
    touch.delta = sample.position - touch.position;
    touch.position = sample.position;
    touch.phase = phase;
    if (UISystem* ui = Interface()) {
        if (phase == TouchPhase::Ended) {
            ui->PointerUp({sample.position, sample.pointerId});
        } else {
            ui->PointerCancel(sample.pointerId);
        }
    }
    // The order lets handlers of the release read the final position, and the drag reports its end
    // before the press is canceled.
    MovePosition(sample.position, now);
    drag.Actuate(InputValue(touch), now);
    press.Release(InputValue(false), now);
}

}  // namespace engine

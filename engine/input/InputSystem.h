#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/PointerSample.h"
#include "engine/input/SdlPointerTranslator.h"
#include "engine/input/TouchState.h"

namespace engine {

// The game's input actions, fed by the primary touch: the first pointer (finger, left mouse
// button or script) to go down while none is down; others are ignored until it lifts.
//   "TouchPress"    Button      pressed while the primary touch is down
//   "TouchPosition" Value       Vector2, its screen position (the mouse also when hovering)
//   "TouchDrag"     PassThrough TouchState, every change of the primary touch
//   "Back"          Button      the platform's back key (Escape on a desktop, AC_BACK on a
//                               phone): pressed and released once per key press, key repeats
//                               left out
// Pointer events are queued as they arrive (SDL or scripted) and delivered in order by
// Update, the frame's input stage, so a press and a release within one frame are both seen.
// Each event goes to the current UISystem first (buttons), then to the actions, the position
// before the press so a press handler reads where it happened.
class InputSystem {
public:
    static constexpr std::string_view TouchPress = "TouchPress";
    static constexpr std::string_view TouchPosition = "TouchPosition";
    static constexpr std::string_view TouchDrag = "TouchDrag";
    static constexpr std::string_view Back = "Back";
    static constexpr long long ScriptPointerId = -2;

    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The most recently created system that still lives.
    static InputSystem& Current();
    static bool Exists();
    // Switches off SDL's synthetic mouse-from-touch and touch-from-mouse events; the
    // constructor does it too, calling it before SDL_Init keeps the very first events clean.
    static void ConfigureSdlHints();

    // Null for an unknown name.
    InputAction* FindAction(std::string_view name);

    void SetScreenSize(const Vector2& windowSize, const Vector2& drawableSize);
    // Queues the pointer events among SDL's (and a cancel when the window loses focus);
    // true when the event was one of those.
    bool HandleSdlEvent(const SDL_Event& event);

    // Scripted input for QA and tests, queued like real events (screen pixels).
    void InjectPress(const Vector2& screen);
    void InjectMove(const Vector2& screen);
    void InjectRelease(const Vector2& screen);
    void InjectTap(const Vector2& screen);
    void InjectBack();

    // Delivers every queued event in order.
    void Update();
    bool touching() const { return primary.has_value(); }
    std::size_t pending() const { return queue.size() + pendingBacks; }

private:
    void Deliver(const PointerSample& sample);
    void Begin(const PointerSample& sample, double now);
    void Move(const PointerSample& sample, double now);
    void End(const PointerSample& sample, TouchPhase phase, double now);
    void MovePosition(const Vector2& position, double now);

    InputAction press{std::string(TouchPress), InputActionType::Button, InputValue(false)};
    InputAction position{std::string(TouchPosition), InputActionType::Value,
                         InputValue(Vector2(0.0f))};
    InputAction drag{std::string(TouchDrag), InputActionType::PassThrough,
                     InputValue(TouchState{})};
    InputAction back{std::string(Back), InputActionType::Button, InputValue(false)};
    SdlPointerTranslator translator;
    std::deque<PointerSample> queue;
    std::size_t pendingBacks = 0;
    std::optional<long long> primary;
    TouchState touch;
    bool delivering = false;
};

}  // namespace engine

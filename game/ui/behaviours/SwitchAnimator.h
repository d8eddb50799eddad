#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIElement.h"
#include "game/ui/behaviours/StateMachineHandler.h"

// The animation states of a settings switch. "Toggle On" slides the knob to the right and
// shows the on indicator over the locked icon; "Toggle Off" does the reverse. States and
// parameters are addressed by the hash of their names; the handlers attached to the states
// hear every entry and exit. Runs on real time, so it moves while the game is paused.
class SwitchAnimator : public engine::Behaviour {
public:
    static constexpr float TransitionSeconds = 0.2f;

    // Scene set-up: the parts the states move. Any may be absent.
    void SetParts(engine::UIElement* knob, engine::Graphic* lockedIcon,
                  engine::Graphic* onIndicator);
    void AddStateHandler(StateMachineHandler handler) { stateHandlers.push_back(handler); }

    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    // Leaves the current state and enters this one from its start; an unknown state is refused
    // with a warning.
    void Play(int stateHash);
    // 0 before the first state.
    int GetCurrentStateHash() const { return currentState; }

protected:
    void OnDestroy() override;

private:
    void StopTransition();

    engine::Ref<engine::UIElement> knob;
    engine::Ref<engine::Graphic> lockedIcon;
    engine::Ref<engine::Graphic> onIndicator;
    std::vector<std::pair<int, bool>> bools;
    std::vector<StateMachineHandler> stateHandlers;
    std::vector<engine::TweenHandle> transition;
    int currentState = 0;
};

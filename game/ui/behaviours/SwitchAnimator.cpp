/*
 * Moves a switch's knob, locked icon and on indicator to their on or off look with short tweens.
 * Play checks the hash, tells the handlers of the exit and then of the entry, stops the earlier
 * tweens and starts one for each part present. The handles stay in transition so that the next
 * Play or the object's destruction can kill them. The values stored by SetBool are kept for
 * GetBool and have no effect on Play.
 */
#include "game/ui/behaviours/SwitchAnimator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/ui/behaviours/SettingsButtonScript.h"

namespace {

engine::TweenHandle FadeTo(engine::Graphic& graphic, float alpha) {
    engine::Graphic* target = &graphic;
    // The fade has no start value of its own: it reads the graphic's alpha, so one that replaces a
    // half-finished fade carries on from there without a jump.
    return engine::Tween::To<float>(
               graphic.Watch(), [target] { return target->alpha(); },
               [target](const float& a) { target->SetAlpha(a); }, alpha,
               SwitchAnimator::TransitionSeconds)
        .SetUpdate(engine::TimeKind::Real);
}

}  // namespace

void SwitchAnimator::SetParts(engine::UIElement* knobElement, engine::Graphic* lockedIconImage,
                              engine::Graphic* onStateIndicatorImage) {
    knob = knobElement;
    lockedIcon = lockedIconImage;
    onIndicator = onStateIndicatorImage;
}

void SwitchAnimator::SetBool(int id, bool value) {
    auto found =
        std::find_if(bools.begin(), bools.end(), [id](const auto& p) { return p.first == id; });
    if (found != bools.end()) {
        found->second = value;
    } else {
        bools.emplace_back(id, value);
    }
}

bool SwitchAnimator::GetBool(int id) const {
    auto found =
        std::find_if(bools.begin(), bools.end(), [id](const auto& p) { return p.first == id; });
    // An id that was never set reads as false.
    return found != bools.end() && found->second;
}

void SwitchAnimator::Play(int stateHash) {
    const bool on = stateHash == SettingsButtonScript::toggleOnStateHash;
    // Refused before anything changes, so the current state, the handlers and a running transition
    // are left alone.
    if (!on && stateHash != SettingsButtonScript::toggleOffStateHash) {
        engine::Log::Warning("SwitchAnimator has no state " + std::to_string(stateHash));
        return;
    }
    // 0 means that no state has been entered yet, so the first Play announces no exit. Playing the
    // current state again does announce one, followed by a new entry.
    if (currentState != 0) {
        for (StateMachineHandler& handler : stateHandlers) {
            handler.OnStateExit(currentState);
        }
    }
    currentState = stateHash;
    for (StateMachineHandler& handler : stateHandlers) {
        handler.OnStateEnter(currentState);
    }

    // Otherwise tweens still heading for the opposite look would write to the same parts as the
    // new ones.
    StopTransition();
    if (engine::UIElement* k = knob.get()) {
        const engine::Vector2 goal =
            on ? SettingsButtonScript::KnobOnPosition : SettingsButtonScript::KnobOffPosition;
        transition.push_back(engine::Tween::To<engine::Vector2>(
                                 k->Watch(), [k] { return k->anchoredPosition(); },
                                 [k](const engine::Vector2& p) { k->SetAnchoredPosition(p); }, goal,
                                 TransitionSeconds)
                                 .SetUpdate(engine::TimeKind::Real));
    }
    if (engine::Graphic* icon = lockedIcon.get()) {
        transition.push_back(FadeTo(*icon, on ? 0.0f : 1.0f));
    }
    if (engine::Graphic* indicator = onIndicator.get()) {
        transition.push_back(FadeTo(*indicator, on ? 1.0f : 0.0f));
    }
}

void SwitchAnimator::OnDestroy() {
    StopTransition();
}

void SwitchAnimator::StopTransition() {
    for (const engine::TweenHandle& tween : transition) {
        tween.Kill();
    }
    transition.clear();
}

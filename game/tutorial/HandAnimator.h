#pragma once

#include <string_view>

#include "engine/tween/SequenceHandle.h"

namespace engine {
class UIElement;
}

// The pointing hand's animation: the trigger "TapTrigger" presses the fingertip down onto the
// point and lifts it again.
class HandAnimator {
public:
    static constexpr std::string_view TapTrigger = "TapTrigger";
    static constexpr float PressSeconds = 0.4f;

    void SetHand(engine::UIElement* hand) { handElement = hand; }
    // Unknown triggers are ignored.
    void SetTrigger(std::string_view trigger);
    int GetTapCount() const { return tapCount; }
    bool IsPressing() const { return press.IsActive(); }

private:
    engine::UIElement* handElement = nullptr;
    engine::SequenceHandle press;
    int tapCount = 0;
};

#pragma once

#include "engine/core/Runtime.h"

namespace engine {

// Plays the tween manager in the runtime's tween stage: game-time tweens by Time::deltaTime,
// real-time ones by Time::unscaledDeltaTime.
class TweenStage {
public:
    static void Install(Runtime& runtime);
};

}  // namespace engine

/*
 * Registers a tween-stage callback that looks up the manager and both frame times on each run.
 */
#include "engine/tween/TweenStage.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void TweenStage::Install(Runtime& runtime) {
    runtime.SetStage(FrameStage::Tweens, [] {
        TweenManager::Current().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

}  // namespace engine

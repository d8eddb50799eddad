#pragma once

#include "engine/core/LifeToken.h"
#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// What one tween drives, kept apart from its TweenClock and its TweenCallbacks: the link and
// OnUpdate are read every frame and come first.
struct TweenRecord {
    using Callback = TweenFunction<void()>;

    LifeWatch link;
    Callback onUpdate;
    TweenTrack track;
    bool speedBased = false;

    // The linked object has died: the tween must end without calling back.
    bool LinkDead() const { return link.Watching() && !link.Alive(); }

    // Only value tweens read these; others refuse with a warning.
    void SetRelative(bool value);
    void SetReversed();
    void SetSpeedBased(bool value);
};

}  // namespace engine

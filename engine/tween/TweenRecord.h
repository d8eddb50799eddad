#pragma once

#include "engine/core/LifeToken.h"
#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// What one tween drives, kept apart from its TweenClock and its TweenCallbacks. The frame reads
// the start of the track (a value track's setter and values come first), the track's kind (kept
// at the variant's end) and the link right behind it: two cache lines. OnUpdate is read only
// when the clock says one was set.
struct TweenRecord {
    using Callback = TweenFunction<void()>;

    TweenTrack track;
    LifeWatch link;
    Callback onUpdate;
    bool speedBased = false;

    // The linked object has died: the tween must end without calling back.
    bool LinkDead() const { return link.Watching() && !link.Alive(); }

    // Only value tweens read these; others refuse with a warning.
    void SetRelative(bool value);
    void SetReversed();
    void SetSpeedBased(bool value);
};

}  // namespace engine

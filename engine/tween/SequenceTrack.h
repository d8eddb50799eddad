#pragma once

#include <vector>

#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenId.h"

namespace engine {

// The timeline of a sequence: nested tweens and callbacks placed at times, in time order (items
// at the same time keep the order they were added in).
struct SequenceTrack {
    struct Item {
        double at = 0.0;
        TweenId child;                   // a nested tween, or
        TweenFunction<void()> callback;  // a callback
        bool fired = false;
    };

    std::vector<Item> items;
    double duration = 0.0;
    double lastPlacedAt = 0.0;  // where Join puts the next tween
    double renderedTime = 0.0;  // the sequence time last rendered
};

}  // namespace engine

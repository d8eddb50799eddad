#pragma once

namespace engine {

// How a looping tween starts its next cycle.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // alternately backwards and forwards
    Incremental,  // from where the last cycle ended, adding the same change again
};

}  // namespace engine

#pragma once

namespace engine {

// Where a touch is in its life. Samples only come with changes, so Stationary is never reported.
enum class TouchPhase { None = 0, Began = 1, Moved = 2, Ended = 3, Canceled = 4, Stationary = 5 };

}  // namespace engine

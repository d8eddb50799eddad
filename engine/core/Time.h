#pragma once

#include <cstdint>

#include "engine/core/TimeState.h"

namespace engine {

// Frame time as the game reads it. The runtime sets it at the start of every frame from its
// clock: the step is clamped to maximumDeltaTime; game time is that step times timeScale;
// unscaled time is the clamped step; realtimeSinceStartup is the clock itself.
class Time {
public:
    static float deltaTime() { return state.deltaTime; }
    static float unscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float time() { return static_cast<float>(state.time); }
    static float unscaledTime() { return static_cast<float>(state.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(state.realtime); }
    static double timeAsDouble() { return state.time; }
    static double unscaledTimeAsDouble() { return state.unscaledTime; }
    static double realtimeAsDouble() { return state.realtime; }
    static float timeScale() { return state.timeScale; }
    // Takes effect from the next frame's step. Negative or non-finite scales are refused.
    static void SetTimeScale(float scale);
    // Frames begun so far: 0 before the first frame, 1 during it.
    static std::int64_t frameCount() { return state.frameCount; }
    static int targetFrameRate() { return state.targetFrameRate; }
    // 0 or less runs as fast as possible.
    static void SetTargetFrameRate(int fps) { state.targetFrameRate = fps; }
    // Longest step one frame may take, so a stall does not teleport the game.
    static float maximumDeltaTime() { return state.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);

    // Instants closer than this count as equal when a wait or timer is checked, so that sums of
    // 1/60 s steps reach 1.5 s on the 90th frame.
    static constexpr double tolerance = 1e-6;

private:
    friend class Runtime;
    static inline TimeState state;
};

}  // namespace engine

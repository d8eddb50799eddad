#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game reads it. The runtime sets it at the start of every frame.
class Time {
public:
    static float deltaTime() { return state.deltaTime; }
    static float unscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float time() { return static_cast<float>(state.time); }
    static float unscaledTime() { return static_cast<float>(state.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(state.realtime); }
    static double timeAsDouble() { return state.time; }
    static double unscaledTimeAsDouble() { return state.unscaledTime; }
    static float timeScale() { return state.timeScale; }
    static void SetTimeScale(float scale);
    static std::int64_t frameCount() { return state.frameCount; }
    static int targetFrameRate() { return state.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state.targetFrameRate = fps; }
    // Longest step one frame may take, so a stall does not teleport the game.
    static float maximumDeltaTime() { return state.maximumDeltaTime; }

private:
    friend class Runtime;
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        float timeScale = 1.0f;
        std::int64_t frameCount = 0;
        int targetFrameRate = 60;
        float maximumDeltaTime = 1.0f / 3.0f;
    };
    static inline State state;
};

}  // namespace engine

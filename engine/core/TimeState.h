#pragma once

#include <cstdint>

namespace engine {

// The values behind Time; only the runtime writes them.
struct TimeState {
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

}  // namespace engine

#pragma once

#include <functional>

namespace engine {
class AudioDevice;
class InputSystem;
class Runtime;
}  // namespace engine

// Drains SDL's event queue once a frame: window and application events go to the runtime (quit,
// focus, background) and the sound, resizes to the resize handler, touches and the mouse to the
// input system.
class SdlEventPump {
public:
    SdlEventPump(engine::Runtime& runtime, engine::AudioDevice& audio,
                 std::function<void()> onResize)
        : runtime(runtime), audio(audio), onResize(std::move(onResize)) {}

    void Pump(engine::InputSystem* input);

private:
    void SetBackground(bool background);

    engine::Runtime& runtime;
    engine::AudioDevice& audio;
    std::function<void()> onResize;
};

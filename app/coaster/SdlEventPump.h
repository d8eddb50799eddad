#pragma once

#include <functional>

namespace engine {
class AudioDevice;
class InputSystem;
class Runtime;
}  // namespace engine

// Drains SDL's event queue once a frame: window and application events go to the runtime (quit,
// focus, background) and the sound, resizes to the resize handler, touches, the mouse and the
// back key to the input system. A minimised window is in the background until it is restored
// or maximised; losing focus alone keeps the game running.
class SdlEventPump {
public:
    SdlEventPump(engine::Runtime& runtime, engine::AudioDevice& audio,
                 std::function<void()> onResize)
        : runtime(runtime), audio(audio), onResize(std::move(onResize)) {}

    void Pump(engine::InputSystem* input);
    // Blocks until an event is queued, or a quarter of a second at most; takes none.
    static void WaitForEvent();

private:
    void SetBackground(bool background);

    engine::Runtime& runtime;
    engine::AudioDevice& audio;
    std::function<void()> onResize;
};

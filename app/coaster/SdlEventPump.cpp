/*
 * Translates SDL events into calls on the runtime, the sound, the resize handler and the input
 * system. Pump empties the queue and returns without waiting, while WaitForEvent lets a caller
 * sleep until there is something to pump.
 */
#include "SdlEventPump.h"

#include <SDL.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

void SdlEventPump::Pump(engine::InputSystem* input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                runtime.NotifyQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetBackground(false);
                break;
            case SDL_WINDOWEVENT:
                // The input system sees window events before the runtime does; a null input skips
                // this step, and the runtime is still told.
                if (input != nullptr) {
                    input->HandleSdlEvent(event);  // a lost focus cancels a held touch
                }
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        runtime.NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        runtime.NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetBackground(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // Maximising a window that was never minimised also lands here, so
                    // SetBackground(false) can come with no true before it.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        SetBackground(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        onResize();
                        break;
                    default:
                        break;
                }
                break;
            default:
                // With a null input these events are still taken off the queue and dropped.
                if (input != nullptr) {
                    input->HandleSdlEvent(event);
                }
                break;
        }
    }
}

void SdlEventPump::WaitForEvent() {
    // The null pointer makes SDL leave the event queued, so the next Pump still receives it.
    SDL_WaitEventTimeout(nullptr, 250);
}

// Keeps the game's pause and the sound's in step. No state is remembered here, so repeated calls
// with the same value are passed on.
void SdlEventPump::SetBackground(bool background) {
    runtime.NotifyPause(background);
    audio.SetPaused(background);
}

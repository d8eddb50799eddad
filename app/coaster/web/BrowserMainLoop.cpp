#include "BrowserMainLoop.h"

#include <emscripten.h>

#include "engine/input/InputSystem.h"

namespace {

void StepFrame(void* arg) {
    auto* session = static_cast<GameSession*>(arg);
    if (!session->runtime->Step()) {
        emscripten_cancel_main_loop();
        delete session;
    }
}

}  // namespace

void BrowserMainLoop::Start(std::unique_ptr<GameSession> session) {
    // A hidden page gets no animation frames; while paused a step only takes the platform's news,
    // since waiting for it would block the page.
    if (session->pump) {
        session->runtime->SetPauseWait(
            [pump = &*session->pump] { pump->Pump(&engine::InputSystem::Current()); });
    }
    // Timing 0: the browser's animation frames set the pace, not a timer.
    emscripten_set_main_loop_arg(StepFrame, session.release(), 0, false);
}

/*
 * Runs the host's frames on behalf of script steps and counts them across the session.
 */
#include "engine/core/QaSession.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

bool QaSession::Finished() const {
    return quitCommand || host.QuitRequested();
}

void QaSession::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !Finished(); ++i) {
        host.Frame();
        ++frames;
    }
}

void QaSession::RunUntil(const std::function<bool()>& done) {
    // Finished is tested before every frame, so a quit raised during one stops the loop right
    // after it, without calling done again.
    while (!Finished() && !done()) {
        host.Frame();
        ++frames;
    }
}

void QaSession::Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    Log::Info(text);
}

}  // namespace engine

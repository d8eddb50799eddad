/*
 * Takes one ad showing from Waiting through Open to Ended, calling the matching handler on the
 * way. Each report checks the state first, so a repeated or late one is dropped, and the change is
 * stored before the handler runs, so a handler that calls back in meets the new state.
 */
#include "engine/sdk/FullScreenAdSession.h"

#include <utility>

namespace engine {

FullScreenAdSession::FullScreenAdSession(FullScreenAdContent content, Handlers handlers)
    : content(std::move(content)), handlers(std::move(handlers)) {}

void FullScreenAdSession::Opened() {
    if (state != State::Waiting) {
        return;
    }
    state = State::Open;
    if (handlers.opened) {
        handlers.opened();
    }
}

void FullScreenAdSession::WatchedToEnd() {
    if (state != State::Open || earned || content.format != AdFormat::Rewarded) {
        return;
    }
    earned = true;
    if (handlers.rewardEarned) {
        handlers.rewardEarned();
    }
}

void FullScreenAdSession::Close() {
    if (state != State::Open) {
        return;
    }
    state = State::Ended;
    // Copied first: the handler may drop the last hold on this session.
    auto closed = handlers.closed;
    if (closed) {
        closed();
    }
}

void FullScreenAdSession::FailToShow(const std::string& reason) {
    // Waiting passes as well as Open, so an ad that never opened can still end here.
    if (state == State::Ended) {
        return;
    }
    state = State::Ended;
    auto failed = handlers.failedToShow;
    if (failed) {
        failed(reason);
    }
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "engine/sdk/FullScreenAdContent.h"

namespace engine {

// One showing of a full-screen ad, shared by the provider that serves it and whatever puts it
// on screen. The screen reports what happens (opened, watched to the end, closed, could not
// show) and the session passes each on to the provider once, in a sound order: nothing after the
// end, no reward after a close, no close before an open.
class FullScreenAdSession {
public:
    struct Handlers {
        std::function<void()> opened;
        std::function<void()> rewardEarned;
        std::function<void()> closed;
        std::function<void(const std::string& reason)> failedToShow;
    };

    FullScreenAdSession(FullScreenAdContent content, Handlers handlers);

    const FullScreenAdContent& Content() const { return content; }

    // The ad is on screen.
    void Opened();
    // A rewarded ad played to its end: the player has earned the reward. Ignored for other
    // formats.
    void WatchedToEnd();
    // The player closed the ad (a rewarded one closed before its end earns nothing).
    void Close();
    // The ad could not be put on screen, or not kept there.
    void FailToShow(const std::string& reason);

    bool IsOpen() const { return state == State::Open; }
    bool IsEnded() const { return state == State::Ended; }
    bool Earned() const { return earned; }

private:
    enum class State { Waiting, Open, Ended };

    FullScreenAdContent content;
    Handlers handlers;
    State state = State::Waiting;
    bool earned = false;
};

}  // namespace engine

#pragma once

#include <memory>

// A request waiting behind the request gate; cancelling it keeps it from running.
class GatedRequest {
public:
    struct State {
        bool cancelled = false;
        bool ran = false;
    };

    GatedRequest() = default;
    explicit GatedRequest(std::shared_ptr<State> state) : state(std::move(state)) {}

    void Cancel() {
        if (state) {
            state->cancelled = true;
        }
    }
    // Posted, and neither run nor cancelled yet.
    bool Pending() const { return state && !state->cancelled && !state->ran; }

private:
    std::shared_ptr<State> state;
};

#pragma once

#include <cstdint>
#include <string>

// One event waiting in the delivery queue: its row id (never reused, so the collector can tell a
// resent event from a new one) and its JSON text.
struct QueuedEvent {
    std::int64_t id = 0;
    std::string body;
};

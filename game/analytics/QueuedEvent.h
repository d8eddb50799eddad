#pragma once

#include <cstdint>
#include <string>

// One event waiting in the delivery queue: its row (the queue's order) and its JSON text.
struct QueuedEvent {
    std::int64_t id = 0;
    std::string body;
};

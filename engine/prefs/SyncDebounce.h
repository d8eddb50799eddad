#pragma once

namespace engine {

// Keeps at most one copy of the store to slower storage in flight: a write committed while one
// runs asks for one more after it, however many writes come meanwhile, so the last write is
// always copied and copies never pile up.
class SyncDebounce {
public:
    // A write was committed. True when a sync is to start now.
    bool Request();
    // The sync in flight has ended. True when another is to start now.
    bool Finished();

    bool InFlight() const { return inFlight; }
    bool Queued() const { return queued; }

private:
    bool inFlight = false;
    bool queued = false;
};

}  // namespace engine

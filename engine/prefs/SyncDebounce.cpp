/*
 * Folds overlapping copy requests into one running copy and at most one queued.
 */
#include "engine/prefs/SyncDebounce.h"

namespace engine {

bool SyncDebounce::Request() {
    if (inFlight) {
        queued = true;
        return false;
    }
    inFlight = true;
    return true;
}

bool SyncDebounce::Finished() {
    if (!queued) {
        inFlight = false;
        return false;
    }
    // inFlight stays true because the caller starts the next copy at once.
    queued = false;
    return true;
}

}  // namespace engine

#pragma once

#include <functional>

namespace engine {

// The browser's persistent storage for the game's data folder: SDL's preference folder
// (/libsdl) is an IDBFS mount, filled from IndexedDB before anything reads it and copied back
// after each committed write, one copy in flight at a time. Needs -lidbfs.js at link time.
class BrowserStorage {
public:
    static constexpr const char* MountPoint = "/libsdl";

    // Mounts the folder and loads what the browser kept; ready runs once that is done, also
    // when loading failed (logged; the game then starts from what the folder holds).
    static void Load(std::function<void()> ready);
    // Copies the folder to the browser's storage, or queues one more copy when one is under
    // way. A copy that fails is logged.
    static void Persist();
    // True once Load's loading has ended; nothing may read the store before.
    static bool Loaded();
    // True while a copy runs or one more is queued: a commit is not yet in the browser's storage.
    static bool CopyPending();
};

}  // namespace engine

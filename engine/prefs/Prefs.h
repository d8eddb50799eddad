#pragma once

#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The preference store the game's facades use. A store installed while a Runtime exists belongs
// to that runtime and is closed when it goes; outside any runtime (tools, tests of the store)
// there is one for the process, which is current again once no runtime store is installed.
class Prefs {
public:
    // The installed store. When none was installed a memory store is put in place (with a
    // warning), so nothing written then outlives the process.
    static PrefsStore& Current();
    // Replaces the current store; the previous one is closed.
    static void Install(std::unique_ptr<PrefsStore> store);
    static bool IsInstalled();

private:
    static Prefs& ProcessSlot();
    // Where Install puts a store now: the current runtime's slot, or the process's.
    static Prefs& Slot();
    // The store Current gives, or null.
    static PrefsStore* Installed();

    std::unique_ptr<PrefsStore> store;
};

}  // namespace engine

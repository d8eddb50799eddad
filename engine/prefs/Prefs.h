#pragma once

#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The process-wide preference store the game's facades use.
class Prefs {
public:
    // The installed store. When none was installed a memory store is put in place (with a
    // warning), so nothing written then outlives the process.
    static PrefsStore& Current();
    // Replaces the current store; the previous one is closed.
    static void Install(std::unique_ptr<PrefsStore> store);
    static bool IsInstalled();
};

}  // namespace engine

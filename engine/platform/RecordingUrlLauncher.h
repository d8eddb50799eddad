#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// The address handler of headless and scripted runs: nothing is opened, the address is logged
// and announced, so a test sees what a player's tap would have opened without a browser.
class RecordingUrlLauncher {
public:
    // Raised with every address handed over, after the opener's checks passed.
    static Event<const std::string&> OnAddressRecorded;

    static UrlOpener::Launcher Make();
};

}  // namespace engine

#pragma once

#include "game/meta/NetworkSettings.h"

// Whether this run may use the network, and where it goes: a service of the runtime, installed
// by the game at start. Without it (tests of other parts, tools) nothing in the game sends a
// request, so trusted time falls back to the device clock and no probe is sent.
class NetworkAccess {
public:
    // Installs the settings in the current runtime and points its HTTP client at their CA file.
    static void Install(const NetworkSettings& settings, bool online);
    // The installed access when it allows requests, else null.
    static const NetworkAccess* Online();

    const NetworkSettings& Settings() const { return settings; }

private:
    NetworkSettings settings;
    bool online = false;
};

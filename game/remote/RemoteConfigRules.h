#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/remote/RemotePlatform.h"
#include "game/remote/RemoteSettings.h"

class RemoteValues;

// The rules that turn the remote texts into settings, step by step in the order the game
// applies them; each step fails on its own with its message and fallback.
class RemoteConfigRules {
public:
    struct Switches {
        RemotePlatform platform = RemotePlatform::Android;
        std::int32_t localVerCode = 0;
        bool forceUpdateOn = true;
        bool useCrossPromo = true;
        bool checkForDoubleBanner = false;
    };

    // `source` is "remote" or "cache": where the values came from.
    static RemoteSettings Apply(const RemoteValues& values, const std::string& source,
                                const Switches& switches);
    // True for http: and https: addresses with a host; these alone are fetched or opened.
    static bool IsWebAddress(std::string_view address);
};

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What one reading of the remote values decided, before it is written anywhere: the ad
// manager's switches and pauses, the stored plain preferences, the connectivity probe, the
// forced-update version and the cross-promoted page. `origin` tells per key where its applied
// value came from: "remote", "cache", "default" (absent from the answer) or "fallback" (the
// text was refused).
struct RemoteSettings {
    std::optional<std::int32_t> lowMemoryShow;
    std::optional<std::int32_t> remoteVerCode;
    bool showUpdate = false;
    bool appOpenByRemote = true;
    bool bannerByRemote = true;
    bool interByRemote = true;
    std::int32_t newUserInterDelay = 0;
    std::int32_t interGap = 0;
    std::int32_t interGap2 = 0;
    bool checkInternet = true;
    std::optional<std::string> crossUrl;
    std::optional<std::int32_t> banner2Active;
    std::int32_t firstMode = 0;
    std::map<std::string, std::string> origin;
    std::vector<std::string> log;
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/WindowSize.h"

// What the coaster command line asked for. Options that a later part of the game reads are kept
// here as given.
struct LaunchOptions {
    bool headless = false;
    std::string scriptPath;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string levelsPath;
    std::string eventsPath;
    std::string logPath;
    engine::WindowSize windowSize;
    // Left out, the player's stored render scale holds.
    std::optional<float> renderScale;
    std::vector<std::string> prefs;
    // --network on|off; left out, a run on the manual clock (headless or scripted) stays off the
    // network and a played one goes on it.
    std::optional<bool> network;
    std::string deviceUtc;
    std::string chestDrop;
    std::string adsProfilePath;
    std::string remoteConfigFile;
    bool adTesting = false;
    std::string collectorUrl;
    std::string remoteConfigUrl;

    // Fills out from the command line. Returns an exit code when the program should stop now:
    // 0 after --help, 2 for a bad command line (the message is already printed).
    static std::optional<int> Parse(int argc, char** argv, LaunchOptions& out);
};

#pragma once

#include <string>
#include <vector>

// What the command line asks of the game: where progress is kept (empty: the platform's
// folder), another level list, an events file, preferences to write before the start
// (KEY=int:V, KEY=float:V or KEY=text:V), whether it goes on the network, a UTC instant that
// replaces the device clock, another profile of the stand-in ad providers, whether addresses
// open in the browser (a scripted or headless run only records them), a local file of remote
// values, and whether the developers' ad test panel is put in.
struct GameLaunch {
    std::string dataDir;
    std::string levelsPath;
    std::string eventsPath;
    std::vector<std::string> prefs;
    // Whether the game may ask the time service and probe the network.
    bool online = false;
    std::string deviceUtc;
    // A chest kind every won level drops (Empty: none), instead of the roll.
    std::string chestDrop;
    std::string adsProfilePath;
    bool opensAddresses = true;
    // Development: the remote values come from this local JSON file of texts.
    std::string remoteConfigFile;
    bool adTesting = false;
    // Another analytics collector than the settings' one.
    std::string collectorUrl;
    // Another remote values address than the settings' one.
    std::string remoteConfigUrl;
};

#pragma once

#include <string>
#include <vector>

// What the command line asks of the game: where progress is kept (empty: the platform's
// folder), another level list, an events file, and preferences to write before the start
// (KEY=int:V, KEY=float:V or KEY=text:V), and a local file of remote values.
struct GameLaunch {
    std::string dataDir;
    std::string levelsPath;
    std::string eventsPath;
    std::vector<std::string> prefs;
    // Development: the remote values come from this local JSON file of texts.
    std::string remoteConfigFile;
};

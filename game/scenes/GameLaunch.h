#pragma once

#include <string>
#include <vector>

// What the command line asks of the game: where progress is kept (empty: the platform's
// folder), another level list, an events file, preferences to write before the start
// (KEY=int:V, KEY=float:V or KEY=text:V), another profile of the stand-in ad providers, and
// whether the developers' ad test panel is put in.
struct GameLaunch {
    std::string dataDir;
    std::string levelsPath;
    std::string eventsPath;
    std::vector<std::string> prefs;
    std::string adsProfilePath;
    bool adTesting = false;
};

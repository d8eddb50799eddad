#pragma once

#include <string>
#include <vector>

// What the command line asks of the game: where progress is kept (empty: the platform's
// folder), another level list, an events file, and preferences to write before the start
// (KEY=int:V, KEY=float:V or KEY=text:V), and whether addresses open in the browser (a scripted
// or headless run only records them).
struct GameLaunch {
    std::string dataDir;
    std::string levelsPath;
    std::string eventsPath;
    std::vector<std::string> prefs;
    bool opensAddresses = true;
};

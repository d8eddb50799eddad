/*
 * Turns the shortest win of each winnable level into a text script of taps, waits and expectations
 * for the game's headless mode. The head of each script is a comment with the command line that
 * plays it, including the stored values that GuidanceDonePrefs supplies. Write makes the folder
 * and then one file per level, stopping at the first failure.
 */
#include "ReplayScripts.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "game/flow/Powerup.h"
#include "game/flow/TutorialMode.h"

std::vector<std::string> ReplayScripts::GuidanceDonePrefs() {
    std::vector<std::string> prefs{TutorialModeName(TutorialMode::Level01) +
                                   "_TutorialComplete=int:1"};
    for (int i = 0; i < PowerupCount; ++i) {
        prefs.push_back(PowerupName(static_cast<Powerup>(i)) + "_TutorialComplete=int:1");
    }
    return prefs;
}

std::string ReplayScripts::Script(const LevelReport& level, const std::string& levelsFile) {
    std::ostringstream out;
    // The report and select-level count from 1, the stored LevelIndex and level.index from 0.
    // Level 7 is therefore started with LevelIndex 6, chosen with select-level 7 and expected as
    // index 6.
    const int number = level.number;
    out << "# Level " << number << " of " << levelsFile << ": the solver's shortest win, "
        << level.solution.shortestWin.size() << " taps, each once the level has come to rest.\n"
        << "# Play it on a fresh data folder with:\n"
        << "#   coaster --headless --levels " << levelsFile
        << " --data-dir FOLDER --pref LevelIndex=int:" << number - 1;
    for (const std::string& pref : GuidanceDonePrefs()) {
        out << " --pref " << pref;
    }
    out << " --script THIS_FILE\n";
    if (number > 1) {
        // A player who has won levels starts on the map; the first level starts by itself.
        out << "wait 1\nselect-level " << number << "\nplay\n";
    }
    out << "wait-idle\nexpect level.index " << number - 1 << "\n";
    // The wait after each tap lets the board settle before the next one, because the solver's list
    // is a sequence in which each tap builds on the result of those before it.
    for (const IntTuple& tap : level.solution.shortestWin) {
        out << "tap-cell " << tap.Item1 << " " << tap.Item2 << "\nwait-idle\n";
    }
    // Every car has come and the last is full; the win is announced a moment later.
    out << "expect vehicleQueue.remaining 0\nwait 3\n";
    return out.str();
}

bool ReplayScripts::Write(const std::vector<LevelReport>& levels, const std::string& levelsFile,
                          const std::filesystem::path& folder, std::string& error) {
    std::error_code failed;
    // A folder that already exists is no error, so scripts can be written into the same place
    // again.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = folder.string() + ": cannot be made (" + failed.message() + ")";
        return false;
    }
    for (const LevelReport& level : levels) {
        // No script is written for such a level, and one left in the folder by an earlier run is
        // not removed.
        if (!level.solution.winnable) {
            continue;
        }
        const std::filesystem::path file =
            folder / ("level-" + std::to_string(level.number) + ".txt");
        // An existing script of the same level is replaced, and binary mode keeps plain \n line
        // ends on every platform.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << Script(level, levelsFile);
        if (!out) {
            error = file.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

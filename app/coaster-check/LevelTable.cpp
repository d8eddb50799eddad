/*
 * Turns the judged levels into Markdown rows, working the colours, passengers and percentages out
 * of each level's config and solution. The counting helpers are public because the JSON report
 * uses them too, which keeps both outputs in agreement.
 */
#include "LevelTable.h"

#include <cstdio>
#include <set>

std::vector<std::string> LevelTable::ColorsInPlay(const LevelConfig& config) {
    // The set drops repeats and sorts by enum value, so six cars in two colours give two names,
    // whatever order the cars come in.
    std::set<ColorName> colors(config.vehicleColorSequence.begin(),
                               config.vehicleColorSequence.end());
    std::vector<std::string> names;
    for (ColorName color : colors) {
        names.emplace_back(NameOf(color));
    }
    return names;
}

// Passengers still inside spawners count as well: 10 on the board and two spawners of 4 make 18.
int LevelTable::PassengerCount(const LevelConfig& config) {
    int count = static_cast<int>(config.personList.size());
    for (const SpawnerNode& spawner : config.spawnerNodesList) {
        count += static_cast<int>(spawner.personList.size());
    }
    return count;
}

// Takes a fraction, not a percentage: 0.256 becomes "25.6 %".
std::string LevelTable::Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

void LevelTable::Write(const std::vector<LevelReport>& levels, std::ostream& out) {
    out << "| Level | Size | Colours | Palette | Cars | Passengers | Blocked at start | Spawners "
           "| Shortest win | Winning first taps | Random wins | Difficulty (careful wins) |\n"
        << "|---:|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelReport& level : levels) {
        const LevelConfig& config = level.config;
        const LevelSolution& s = level.solution;
        std::vector<std::string> colors = ColorsInPlay(config);
        std::string palette;
        for (const std::string& name : colors) {
            palette += (palette.empty() ? "" : ", ") + name;
        }
        // The cells must follow the order of the header above. A level without a known win shows
        // "none", which covers undecided levels too.
        out << "| " << level.number << " | " << config.rowCount << " × " << config.colCount
            << (level.fitsScreen ? "" : " (off screen)") << " | " << colors.size() << " | "
            << palette << " | " << config.vehicleColorSequence.size() << " | "
            << PassengerCount(config) << " | " << s.blockedAtStart << " | "
            << config.spawnerNodesList.size() << " | "
            << (s.winnable ? std::to_string(s.shortestWin.size()) + " taps" : "none") << " | "
            << s.winningFirstTaps << " of " << s.firstTaps << " | " << Percent(s.randomWinShare)
            << " | " << Percent(s.carefulWinShare) << " |\n";
    }
}

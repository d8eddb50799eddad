// coaster-check: validates the level list and the colour table and proves every level winnable.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/board/LevelContentRules.h"
#include "game/board/LevelListLoader.h"
#include "game/board/LevelSolver.h"
#include "game/persistence/ContentPaths.h"

namespace {

struct LevelCheck {
    int number = 0;
    const LevelConfig* config = nullptr;
    LevelSolution solution;
    std::vector<std::string> problems;

    bool Ok() const { return problems.empty(); }
};

std::vector<std::string> ColorsInPlay(const LevelConfig& config) {
    std::set<ColorName> colors(config.vehicleColorSequence.begin(),
                               config.vehicleColorSequence.end());
    std::vector<std::string> names;
    for (ColorName color : colors) {
        names.emplace_back(NameOf(color));
    }
    return names;
}

int PassengerCount(const LevelConfig& config) {
    int count = static_cast<int>(config.personList.size());
    for (const SpawnerNode& spawner : config.spawnerNodesList) {
        count += static_cast<int>(spawner.personList.size());
    }
    return count;
}

LevelCheck CheckLevel(const LevelConfig& config, int number, const ColorsConfig& colors) {
    LevelCheck check;
    check.number = number;
    check.config = &config;
    check.problems = LevelContentRules::Check(config, number, colors);
    check.solution = LevelSolver(config).Solve();
    if (!check.solution.error.empty()) {
        check.problems.push_back(check.solution.error);
    } else if (!check.solution.decided) {
        check.problems.push_back("the search stopped at its state limit");
    } else if (!check.solution.winnable) {
        check.problems.push_back("cannot be won without powerups");
    }
    return check;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

std::string Taps(const std::vector<IntTuple>& taps) {
    std::string text;
    for (const IntTuple& tap : taps) {
        text += (text.empty() ? "" : " ") + std::string("(") + std::to_string(tap.Item1) + "," +
                std::to_string(tap.Item2) + ")";
    }
    return text;
}

void PrintTable(const std::vector<LevelCheck>& checks, bool withTaps) {
    std::cout << "| Level | Size | Colours | Cars | Passengers | Spawners | Shortest win "
                 "| Winning first taps | Random wins | Careful random wins |\n"
              << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelCheck& check : checks) {
        const LevelConfig& config = *check.config;
        std::string colors;
        for (const std::string& name : ColorsInPlay(config)) {
            colors += (colors.empty() ? "" : ", ") + name;
        }
        const LevelSolution& s = check.solution;
        std::cout << "| " << check.number << " | " << config.rowCount << " × " << config.colCount
                  << " | " << colors << " | " << config.vehicleColorSequence.size() << " | "
                  << PassengerCount(config) << " | " << config.spawnerNodesList.size() << " | "
                  << (s.winnable ? std::to_string(s.shortestWin.size()) + " taps" : "none") << " | "
                  << s.winningFirstTaps << " of " << s.firstTaps << " | "
                  << Percent(s.randomWinShare) << " | " << Percent(s.carefulWinShare) << " |\n";
    }
    for (const LevelCheck& check : checks) {
        if (withTaps && check.solution.winnable) {
            std::cout << "\nLevel " << check.number
                      << " shortest win: " << Taps(check.solution.shortestWin) << "\n";
        }
    }
}

void PrintJson(const std::vector<LevelCheck>& checks, const std::vector<std::string>& errors,
               bool ok) {
    nlohmann::json out;
    out["ok"] = ok;
    out["errors"] = errors;
    out["levels"] = nlohmann::json::array();
    for (const LevelCheck& check : checks) {
        const LevelConfig& config = *check.config;
        const LevelSolution& s = check.solution;
        nlohmann::json taps = nlohmann::json::array();
        for (const IntTuple& tap : s.shortestWin) {
            taps.push_back({tap.Item1, tap.Item2});
        }
        out["levels"].push_back({{"level", check.number},
                                 {"rowCount", config.rowCount},
                                 {"colCount", config.colCount},
                                 {"colors", ColorsInPlay(config)},
                                 {"cars", config.vehicleColorSequence.size()},
                                 {"passengers", PassengerCount(config)},
                                 {"spawners", config.spawnerNodesList.size()},
                                 {"winnable", s.winnable},
                                 {"decided", s.decided},
                                 {"shortestWin", taps},
                                 {"firstTaps", s.firstTaps},
                                 {"winningFirstTaps", s.winningFirstTaps},
                                 {"randomWinShare", s.randomWinShare},
                                 {"carefulWinShare", s.carefulWinShare},
                                 {"playouts", s.playouts},
                                 {"states", s.statesExplored},
                                 {"problems", check.problems}});
    }
    std::cout << out.dump(2) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the level list and the colour table and proves every level winnable."};
    std::string levelsPath;
    std::string colorsPath;
    int onlyLevel = 0;
    bool json = false;
    app.add_option("--levels", levelsPath, "Level list (default: content/levels.json)");
    app.add_option("--colors", colorsPath, "Colour table (default: content/colors.json)");
    app.add_option("--level", onlyLevel, "Check only this level (from 1)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--json", json, "Write the results as JSON");
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetEnabled(false);

    if (levelsPath.empty() || colorsPath.empty()) {
        std::string problem;
        auto folder = ContentPaths::Find(&problem);
        if (!folder) {
            std::cerr << problem << "\n";
            return 2;
        }
        if (levelsPath.empty()) {
            levelsPath = (*folder / "levels.json").string();
        }
        if (colorsPath.empty()) {
            colorsPath = (*folder / "colors.json").string();
        }
    }

    std::vector<std::string> errors;
    ColorsConfigLoadResult colors = ColorsConfigLoader::LoadFile(colorsPath);
    errors.insert(errors.end(), colors.errors.begin(), colors.errors.end());
    LevelListLoadResult levels = LevelListLoader::LoadFile(levelsPath);
    errors.insert(errors.end(), levels.errors.begin(), levels.errors.end());
    if (onlyLevel > static_cast<int>(levels.levels.size()) && levels.Ok()) {
        errors.push_back(levelsPath + ": has " + std::to_string(levels.levels.size()) +
                         " levels, there is no level " + std::to_string(onlyLevel));
    }

    std::vector<LevelCheck> checks;
    if (errors.empty()) {
        for (std::size_t i = 0; i < levels.levels.size(); ++i) {
            int number = static_cast<int>(i) + 1;
            if (onlyLevel == 0 || onlyLevel == number) {
                checks.push_back(CheckLevel(levels.levels[i], number, colors.config));
            }
        }
    }
    for (const LevelCheck& check : checks) {
        for (const std::string& problem : check.problems) {
            errors.push_back(levelsPath + ": level " + std::to_string(check.number) + ": " +
                             problem);
        }
    }
    bool ok = errors.empty();
    if (json) {
        PrintJson(checks, errors, ok);
    } else if (!checks.empty()) {
        PrintTable(checks, onlyLevel != 0);
    }
    for (const std::string& error : errors) {
        std::cerr << error << "\n";
    }
    return ok ? 0 : 1;
}

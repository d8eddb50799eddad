/*
 * Loads the content files in turn, gathers the faults of each into one report, then judges the
 * levels one at a time and adds the play-out figures last. The colour table and the scene settings
 * come before the level list, because the levels are judged with the colours, waiting slots and
 * field of view they give. A faulty table or scene is replaced by a permissive table or the
 * defaults, so the levels are still judged. Nothing returns early: faults pile up in the report's
 * error list, and that list alone decides whether the report is Ok.
 */
#include "ContentCheck.h"

#include <algorithm>

#include "ContentFolderCheck.h"
#include "game/ads/AdSettingsLoader.h"
#include "game/ads/AdsProfileLoader.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/board/LevelContentRules.h"
#include "game/board/LevelListLoader.h"
#include "game/board/LevelSolver.h"
#include "game/board/ParallelPlayouts.h"
#include "game/flow/AppConstants.h"
#include "game/meta/ChestConfigLoader.h"
#include "game/meta/SkinCatalogLoader.h"
#include "game/persistence/GameSettings.h"
#include "game/presentation/BoardFraming.h"
#include "game/presentation/SceneSettingsLoader.h"

namespace {

// Keeps the order of both lists, so the faults come out in the order in which the checks ran.
void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A chosen file is used exactly as given, not looked up inside the content folder. Otherwise the
// path is tidied as text alone, so "content/./levels.json" is shown as "content/levels.json" in
// the messages.
std::string FileIn(const CheckOptions& options, const std::string& chosen, const char* name) {
    return chosen.empty() ? (options.contentFolder / name).lexically_normal().string() : chosen;
}

// A faulty table has been reported on its own; the levels are then judged as if it gave every
// colour, so its faults are not repeated for every level.
ColorsConfig TableForTheRules(const ColorsConfigLoadResult& colors) {
    if (colors.Ok()) {
        return colors.config;
    }
    ColorsConfig everyColor;
    // Value 0 is left out. The loop relies on the ColorName values following one another without
    // gaps: with a count of 5 it would add the values 1 to 4.
    for (int c = 1; c < ColorNameCount; ++c) {
        everyColor.linkedColors.push_back({static_cast<ColorName>(c), {}});
    }
    return everyColor;
}

// Whether the game camera shows the whole board on a portrait screen between the interface bars.
bool FitsScreen(const LevelConfig& config, float fieldOfView) {
    const int rows = config.rowCount;
    const int cols = config.colCount;
    // Sizes outside the grid never reach BoardFraming. Answering true for them keeps JudgeLevel
    // from adding a camera problem on top of the size problem.
    if (rows < 1 || rows > AppConstants::GridRowCount || cols < 1 ||
        cols > AppConstants::GridColumnCount) {
        // A size the level rules refuse on their own.
        return true;
    }
    // The frame is worked out and then tested with the same rows, columns and field of view;
    // changing them in one call alone would judge a camera position that belongs to another board.
    return BoardFraming::Fits(rows, cols, BoardFraming::Frame(rows, cols, fieldOfView),
                              fieldOfView);
}

// A level that breaks a content rule or does not fit the screen is still solved, so one run lists
// all three kinds of problem. The texts carry neither file nor level number, as Run puts those in
// front.
LevelReport JudgeLevel(const LevelConfig& config, int number, const ColorsConfig& colors,
                       const SolverOptions& solverOptions, float fieldOfView,
                       const std::string& slotsFrom) {
    LevelReport report;
    report.number = number;
    report.config = config;
    report.problems = LevelContentRules::Check(config, number, colors);
    report.fitsScreen = FitsScreen(config, fieldOfView);
    if (!report.fitsScreen) {
        report.problems.push_back(
            "rowCount, colCount: the board of " + std::to_string(config.rowCount) + " rows and " +
            std::to_string(config.colCount) +
            " columns does not fit a 9:16 screen between the top bar and the powerup bar, even "
            "with the game camera pulled back to its limit");
    }
    // The play-outs of all levels run afterwards, in parallel.
    SolverOptions searchOnly = solverOptions;
    // Only the copy loses its play-outs. The messages below and the later AddPlayouts call still
    // work from the caller's options.
    searchOnly.playouts = 0;
    report.solution = LevelSolver(config, searchOnly).Solve();
    const LevelSolution& solution = report.solution;
    // The order of these tests matters, and at most one of them adds a problem. An undecided level
    // may also have winnable false, so asking about winnable before decided would report a search
    // that hit its limit as proof that the level cannot be won.
    if (!solution.error.empty()) {
        report.problems.push_back(solution.error);
    } else if (!solution.decided) {
        report.problems.push_back("the solver stopped at its limit of " +
                                  std::to_string(solverOptions.stateLimit) +
                                  " states without an answer");
    } else if (!solution.winnable) {
        report.problems.push_back("cannot be won without powerups with " +
                                  std::to_string(solverOptions.waitingSlots) + " waiting slots (" +
                                  slotsFrom + ")");
    }
    return report;
}

// The difficulty figures of every level that could be played out.
void AddPlayouts(std::vector<LevelReport>& levels, const SolverOptions& options, unsigned threads) {
    // The two lists are filled together, so one index means the same level in both. They point
    // into levels, which must not grow or be reordered until the loop at the end has written the
    // figures.
    std::vector<LevelSolution*> solutions;
    std::vector<const LevelConfig*> configs;
    for (LevelReport& level : levels) {
        // A level the solver refused keeps its default figures, while undecided and unwinnable
        // ones are played out too. If the second of three levels has an error, index 1 here stands
        // for the third.
        if (level.solution.error.empty()) {
            solutions.push_back(&level.solution);
            configs.push_back(&level.config);
        }
    }
    std::vector<ParallelPlayouts::Shares> shares = ParallelPlayouts::Run(configs, options, threads);
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        // A negative number of play-outs is reported as 0.
        solutions[i]->playouts = std::max(options.playouts, 0);
        solutions[i]->randomWinShare = shares[i].random;
        solutions[i]->carefulWinShare = shares[i].careful;
    }
}

}  // namespace

ContentReport ContentCheck::Run(const CheckOptions& options) {
    ContentReport report;
    Append(report.errors, ContentFolderCheck::Check(options.contentFolder));

    ColorsConfigLoadResult colors =
        ColorsConfigLoader::LoadFile(FileIn(options, options.colorsFile, "colors.json"));
    Append(report.errors, colors.errors);

    const std::string sceneFile = FileIn(options, options.sceneFile, "scene.json");
    SceneSettingsLoadResult scene = SceneSettingsLoader::LoadFile(sceneFile);
    Append(report.errors, scene.errors);
    // The line the player starts every level with; the default one while the scene is faulty.
    report.waitingSlots =
        scene.Ok() ? scene.settings.waitingLine.initialSlots : AppConstants::DefaultWaitingSlots;
    report.waitingSlotsFrom = scene.Ok() ? "waitingLine.initialSlots of " + sceneFile
                                         : "the default, as " + sceneFile + " is faulty";

    // There is no option for another chest file, so the empty choice leads to the content folder.
    Append(report.errors,
           ChestConfigLoader::LoadFile(FileIn(options, std::string(), "chests.json")).errors);

    Append(report.errors,
           GameSettings::CheckFile(FileIn(options, options.settingsFile, "settings.json")));
    Append(report.errors,
           SkinCatalogLoader::LoadFile(FileIn(options, options.skinsFile, "skins.json")).errors);
    // These two loaders take the error list itself, so they need no Append.
    AdSettingsLoader::LoadFile(FileIn(options, "", "ad-ids.json"), report.errors);
    AdsProfileLoader::LoadFile(FileIn(options, "", "ads-profile.json"), report.errors);

    report.levelsFile = FileIn(options, options.levelsFile, "levels.json");
    LevelListLoadResult levels = LevelListLoader::LoadFile(report.levelsFile);
    Append(report.errors, levels.errors);
    const int count = static_cast<int>(levels.records.size());
    // Without this error a level number past the end would match nothing in the loop below and the
    // report could come out Ok. For a list of 20 levels, 25 is refused; an empty list is left out,
    // as "there is no level 25" would say nothing useful about it.
    if (options.onlyLevel > count && !levels.records.empty()) {
        report.errors.push_back(report.levelsFile + ": has " + std::to_string(count) +
                                " levels, there is no level " + std::to_string(options.onlyLevel));
    }

    SolverOptions solverOptions = options.solver;
    solverOptions.waitingSlots = report.waitingSlots;
    const ColorsConfig rulesTable = TableForTheRules(colors);
    // The camera the levels are shown through; the default one while the scene is faulty.
    const float fieldOfView =
        scene.Ok() ? scene.settings.camera.fieldOfView : SceneSettings{}.camera.fieldOfView;
    for (int number = 1; number <= count; ++number) {
        const std::size_t index = static_cast<std::size_t>(number - 1);
        // Level numbers start at 1 and the loader's lists at 0. Skipped levels get no entry in
        // report.levels, so an entry's place there need not be number - 1; use
        // LevelReport::number.
        if ((options.onlyLevel != 0 && options.onlyLevel != number) || levels.recordFaulty[index]) {
            continue;
        }
        LevelReport level = JudgeLevel(levels.records[index], number, rulesTable, solverOptions,
                                       fieldOfView, report.waitingSlotsFrom);
        for (const std::string& problem : level.problems) {
            report.errors.push_back(report.levelsFile + ": level " + std::to_string(number) + ": " +
                                    problem);
        }
        // These totals cover the search alone, since the play-outs have not run yet. They must be
        // taken before level is moved into the report.
        report.searchSeconds += level.solution.searchSeconds;
        report.states += level.solution.statesExplored;
        report.levels.push_back(std::move(level));
    }
    // Runs only once the list is complete, because AddPlayouts keeps pointers into it and a later
    // push_back could move the entries.
    AddPlayouts(report.levels, solverOptions, options.threads);
    return report;
}

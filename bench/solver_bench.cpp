// The solver on the shipped levels and on a fixed set of random 12 × 12 boards with ten colours:
// states per second, the verdict and the time per level, against the aims (at least 1 M states
// per second, a verdict within 10 s for every random board). The play-outs are measured apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/LevelListLoader.h"
#include "game/board/LevelSolver.h"
#include "game/persistence/ContentPaths.h"

namespace {

constexpr double AimStatesPerSecond = 1e6;
constexpr double AimSecondsPerVerdict = 10.0;
constexpr int RandomLevelCount = 12;
constexpr int Side = 12;
// Shuffled orders searched at once when the board's order stops at the limit, as coaster-check
// does.
constexpr int OtherOrders = 3;

int Pick(std::mt19937& random, int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

// Fisher-Yates on the raw generator, so the set is the same with every standard library.
template <typename T>
void Shuffle(std::vector<T>& items, std::mt19937& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random() % i]);
    }
}

// A 12 × 12 board with a wall on one cell in ten, two spawners in some levels, and a random
// sequence of cars in ten colours whose passengers fill most of the floor.
LevelConfig RandomLevel(std::mt19937& random) {
    LevelConfig config;
    config.rowCount = Side;
    config.colCount = Side;
    std::u16string cells(Side * Side, u'O');
    std::vector<IntTuple> floor;
    for (int r = 0; r < Side; ++r) {
        for (int c = 0; c < Side; ++c) {
            if (r > 0 && random() % 10 == 0) {
                cells[static_cast<std::size_t>(r * Side + c)] = u'C';
            } else {
                floor.push_back({r, c});
            }
        }
    }
    Shuffle(floor, random);
    std::vector<ColorName> passengers;
    const int cars = Pick(random, 28, 40);
    for (int k = 0; k < cars; ++k) {
        auto color = static_cast<ColorName>(1 + random() % 10);
        config.vehicleColorSequence.push_back(color);
        passengers.insert(passengers.end(), 3, color);
    }
    Shuffle(passengers, random);
    const int spawners = random() % 2 == 0 ? 2 : 0;
    for (int s = 0; s < spawners; ++s) {
        // The spawner's building stands on the cell below its mouth, which becomes a wall.
        for (std::size_t i = 0; i < floor.size(); ++i) {
            auto [r, c] = floor[i];
            std::size_t below = static_cast<std::size_t>((r + 1) * Side + c);
            if (r + 1 >= Side || cells[below] != u'O') {
                continue;
            }
            auto taken = std::find(floor.begin(), floor.end(), IntTuple{r + 1, c});
            if (taken == floor.end()) {
                continue;
            }
            cells[static_cast<std::size_t>(r * Side + c)] = u'S';
            cells[below] = u'C';
            std::vector<ColorName> queue(passengers.end() - 4, passengers.end());
            passengers.resize(passengers.size() - 4);
            config.spawnerNodesList.emplace_back(r, c, Direction::Down, queue);
            floor.erase(taken);
            floor.erase(std::find(floor.begin(), floor.end(), IntTuple{r, c}));
            break;
        }
    }
    for (std::size_t i = 0; i < passengers.size() && i < floor.size(); ++i) {
        config.personList.emplace_back(passengers[i], floor[i].Item1, floor[i].Item2);
    }
    config.gridValues = cells;
    return config;
}

std::vector<LevelConfig> RandomLevels() {
    std::mt19937 random(20261225);
    std::vector<LevelConfig> levels;
    for (int i = 0; i < RandomLevelCount; ++i) {
        levels.push_back(RandomLevel(random));
    }
    return levels;
}

std::vector<LevelConfig> ShippedLevels() {
    std::string problem;
    auto folder = ContentPaths::Find(&problem);
    if (!folder) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return {};
    }
    LevelListLoadResult list = LevelListLoader::LoadFile((*folder / "levels.json").string());
    for (const std::string& error : list.errors) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    return list.levels;
}

std::string Verdict(const LevelSolution& solution) {
    if (!solution.error.empty()) {
        return solution.error;
    }
    if (!solution.decided) {
        return "undecided";
    }
    return solution.winnable ? "winnable" : "unwinnable";
}

void Search(benchmark::State& state, const LevelConfig& level, bool timed) {
    SolverOptions options;
    options.playouts = 0;
    options.otherOrders = OtherOrders;
    LevelSolution solution;
    for (auto _ : state) {
        solution = LevelSolver(level, options).Solve();
    }
    // The speed is the board's order alone on one thread: the orders searched at once share
    // the processors with each other and count only the deciding order's states.
    options.otherOrders = 0;
    const LevelSolution alone = LevelSolver(level, options).Solve();
    const double perSecond = alone.searchSeconds > 0
                                 ? static_cast<double>(alone.statesExplored) / alone.searchSeconds
                                 : 0.0;
    state.counters["states"] = static_cast<double>(solution.statesExplored);
    state.counters["one_order_states_per_s"] = perSecond;
    state.counters["seconds"] = solution.searchSeconds;
    std::string label = Verdict(solution);
    if (timed) {
        const bool met = solution.decided && solution.searchSeconds <= AimSecondsPerVerdict &&
                         (alone.statesExplored < 100'000 || perSecond >= AimStatesPerSecond);
        label += met ? ", aims met" : ", aims missed";
    }
    state.SetLabel(label);
}

// All shipped levels in one go, as coaster-check searches them.
void ShippedSearch(benchmark::State& state, const std::vector<LevelConfig>& levels) {
    SolverOptions options;
    options.playouts = 0;
    std::size_t states = 0;
    double seconds = 0.0;
    int undecided = 0;
    for (auto _ : state) {
        states = 0;
        seconds = 0.0;
        undecided = 0;
        for (const LevelConfig& level : levels) {
            LevelSolution solution = LevelSolver(level, options).Solve();
            states += solution.statesExplored;
            seconds += solution.searchSeconds;
            undecided += solution.decided && solution.winnable ? 0 : 1;
        }
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["states_per_s"] = seconds > 0 ? static_cast<double>(states) / seconds : 0.0;
    state.SetLabel(std::to_string(levels.size() - static_cast<std::size_t>(undecided)) + " of " +
                   std::to_string(levels.size()) + " winnable");
}

// The difficulty figures of one level: 1000 random and 1000 careful play-outs.
void Playouts(benchmark::State& state, const LevelConfig& level) {
    SolverOptions options;
    LevelSolver solver(level, options);
    double share = 0.0;
    for (auto _ : state) {
        share = solver.Solve().carefulWinShare;
    }
    state.counters["careful_wins"] = share;
}

const bool Registered = [] {
    engine::Log::SetEnabled(false);
    static const std::vector<LevelConfig> shipped = ShippedLevels();
    static const std::vector<LevelConfig> random = RandomLevels();
    benchmark::RegisterBenchmark("BM_SearchShippedLevels", ShippedSearch, shipped)
        ->Unit(benchmark::kMillisecond);
    for (std::size_t i = 0; i < random.size(); ++i) {
        benchmark::RegisterBenchmark(("BM_SearchRandom12x12/" + std::to_string(i + 1)).c_str(),
                                     Search, random[i], true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    if (!shipped.empty()) {
        benchmark::RegisterBenchmark("BM_SearchAndPlayoutsShippedLevel60", Playouts, shipped.back())
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

// Movability marking and path search on a full 16 × 16 board.
#include <benchmark/benchmark.h>

#include "game/board/Algorithms.h"
#include "game/board/Grid.h"
#include "game/flow/AppConstants.h"

namespace {

// A full board: open rows joined by gaps at alternate ends, with passengers filling the rows
// between them, so the fill reaches every passenger and a route winds through the whole grid.
LevelConfig FullBoard() {
    LevelConfig config;
    config.rowCount = AppConstants::GridRowCount;
    config.colCount = AppConstants::GridColumnCount;
    config.gridValues = std::u16string(static_cast<std::size_t>(config.rowCount * config.colCount),
                                       AppConstants::OpenNodeChar);
    for (int r = 1; r < config.rowCount; r += 2) {
        int gap = r % 4 == 1 ? config.colCount - 1 : 0;
        for (int c = 0; c < config.colCount; ++c) {
            if (c != gap) {
                config.personList.emplace_back(ColorName::SkyBlue, r, c);
            }
        }
    }
    config.vehicleColorSequence = {ColorName::SkyBlue};
    return config;
}

Grid& Board() {
    static Grid grid(AppConstants::GridRowCount, AppConstants::GridColumnCount,
                     AppConstants::CellSize, AppConstants::GridOriginPosition);
    static bool ready = grid.SetUpGridForLevel(FullBoard());
    benchmark::DoNotOptimize(ready);
    return grid;
}

void BM_MarkPeople(benchmark::State& state) {
    Grid& grid = Board();
    for (auto _ : state) {
        Algorithms::MarkPeople(grid);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MarkPeople);

void BM_FindPathAStar(benchmark::State& state) {
    Grid& grid = Board();
    std::size_t cells = 0;
    for (auto _ : state) {
        // The passenger in the far corner walks the longest way out.
        auto path = Algorithms::FindPathAStar(grid, 15, 15, 0, 15);
        cells = path.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_FindPathAStar);

}  // namespace

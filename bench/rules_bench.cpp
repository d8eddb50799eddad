/*
 * Times two things on a full 16 × 16 board with benchmark's timing loop: handling a tap and
 * running an idle frame. Both benchmarks get their world from one helper, which sets up
 * preferences, random seed, runtime and game manager before it builds the rig and loads the level.
 * A manual clock drives the frames. The tap benchmark runs no frames between taps, so its figure
 * covers the touch handler alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "game/board/LevelController.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/GameManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/LevelRigBuilder.h"

namespace {

constexpr int Side = 16;
constexpr int Cells = Side * Side;

// A 16 × 16 level with a passenger on every cell, loaded until its first car stands ready.
LevelConfig FullBoard() {
    LevelConfig level;
    level.rowCount = Side;
    level.colCount = Side;
    level.gridValues = std::u16string(Cells, u'O');
    const ColorName colors[] = {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue,
                                ColorName::Yellow};
    for (int r = 0; r < Side; ++r) {
        for (int c = 0; c < Side; ++c) {
            // Colours run along diagonals, so side neighbours differ: cell (1, 2) takes index 3,
            // Yellow.
            level.personList.emplace_back(colors[(r + c) % 4], r, c);
        }
    }
    // No passenger is white, so none matches the only car.
    level.vehicleColorSequence = {ColorName::White};
    return level;
}

std::unique_ptr<engine::Runtime> StartLevel(int slots, LevelRig& rig) {
    engine::Log::SetEnabled(false);
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::Random::Seed(3);
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    engine::TweenStage::Install(*runtime);
    engine::GameObject::Create("Systems").AddComponent<GameManager>();
    PlayerPrefsManager::SetLevelTutorialStatus(TutorialMode::Level01, true);
    SceneSettings settings;
    settings.waitingLine.initialSlots = slots;
    // Initial and maximum size are equal: 256 for the tap run, 5 for the idle one.
    settings.waitingLine.maxSize = slots;
    settings.waitingLine.maxRowCount = 1;
    rig = LevelRigBuilder::Build(settings, {FullBoard()});
    runtime->Frame();
    rig.levelController->LoadLevel(0, SkinType::MatchBox);
    // Gives up after 600 frames and returns the runtime even if input is still off.
    for (int i = 0; i < 600 && !GameManager::Instance()->GetInputStatus(); ++i) {
        runtime->Frame();
    }
    return runtime;
}

// One tap that sends a passenger off a full board: path search, slot, walk, release, marking.
void BM_TapOnFullBoard(benchmark::State& state) {
    LevelRig rig;
    auto runtime = StartLevel(Cells, rig);
    int next = 0;
    for (auto _ : state) {
        int row = next / Side;
        int col = next % Side;
        ++next;
        // Aims at the cell's centre, with rows running towards negative z: tap 17 is row 1, column
        // 1, at (1.5, 0, -1.5).
        rig.levelController->HandleTouchInput(
            {static_cast<float>(col) + 0.5f, 0.0f, -(static_cast<float>(row) + 0.5f)});
    }
    state.counters["sent"] = static_cast<double>(rig.waitingLine->GetCurrentUsedNodeCount());
    runtime.reset();
}
// One iteration per cell; a 257th would tap row 16, off the board.
BENCHMARK(BM_TapOnFullBoard)->Iterations(Cells)->Unit(benchmark::kMicrosecond);

// One frame of the full board with every passenger standing idle.
void BM_IdleFrameOnFullBoard(benchmark::State& state) {
    LevelRig rig;
    auto runtime = StartLevel(5, rig);
    for (auto _ : state) {
        runtime->Frame();
    }
    runtime.reset();
}
BENCHMARK(BM_IdleFrameOnFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Runs the puzzle for scenario tests frame by frame, with seeded random numbers and preferences
 * kept in memory. The constructor builds the scene and starts recording, Load starts a level, Tap
 * acts on the board directly, and Frames or FramesUntil let time pass. What happened is read back
 * from the records by event name and frame number, so tests can state delays as exact frame
 * counts.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "game/board/GridNode.h"
#include "game/board/LevelConfig.h"
#include "game/board/LevelController.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/GameManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/LevelRigBuilder.h"
#include "tests/support/FrameRecords.h"
#include "tests/support/LevelText.h"
#include "tests/support/ShippedContent.h"

// A level scene on the manual clock (1/60 s a frame), with the puzzle's events recorded by frame.
// Levels are drawn with LevelText.
class RulesWorld {
public:
    // Rows run towards negative z and columns towards positive x, one unit a cell: row 2, column 3
    // gives (3.5, 0, -2.5).
    static engine::Vector3 CellCentre(int row, int col) {
        return {static_cast<float>(col) + 0.5f, 0.0f, -(static_cast<float>(row) + 0.5f)};
    }

    // The order of the steps matters: the preferences store is in place before the tutorial flag
    // is set, the runtime exists before the tween stage is installed on it, and the records listen
    // before the first frame runs.
    explicit RulesWorld(std::vector<LevelConfig> levels,
                        SceneSettings settings = ShippedContent::Scene(),
                        bool tutorialDone = true) {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::Random::Seed(7);
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::TweenStage::Install(*runtime);
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        game = &systems.AddComponent<GameManager>();
        game->SetColorsConfig(ShippedContent::Colors());
        if (tutorialDone) {
            PlayerPrefsManager::SetLevelTutorialStatus(TutorialMode::Level01, true);
        }
        rig = LevelRigBuilder::Build(settings, std::move(levels));
        records.ListenToThePuzzle();
        Frames(1);
    }

    // Ends the runtime while the rig and the records still exist. In plain member order the
    // records, declared last, would be destroyed first, although the callbacks of WatchArrival
    // write to them.
    ~RulesWorld() { runtime.reset(); }

    RulesWorld(const RulesWorld&) = delete;
    RulesWorld& operator=(const RulesWorld&) = delete;

    // Loads a level and plays on until the first car stands at the platform.
    void Load(int index, SkinType skin = SkinType::MatchBox) {
        rig.levelController->LoadLevel(index, skin);
        // Gives up without a report after 600 frames, ten seconds, so a test that depends on the
        // arrival has to check for it.
        FramesUntil([this] { return Count("arrival") > 0; }, 600);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
        }
    }

    // Frames run until the condition holds (checked after each), or -1 after the limit.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        // One frame runs even if the condition already holds, so the smallest successful result is
        // 1.
        for (int i = 1; i <= limit; ++i) {
            runtime->Frame();
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    void Tap(int row, int col) { rig.levelController->HandleTouchInput(CellCentre(row, col)); }

    // The node is dereferenced unchecked, so row and col must lie on the grid; PersonAt may still
    // return null for a cell without a passenger.
    GridNode& Cell(int row, int col) const { return *grid().GetNode(row, col); }
    Person* PersonAt(int row, int col) const { return Cell(row, col).GetPerson(); }
    Grid& grid() const { return *rig.levelController->GetGrid(); }
    WaitingLine& line() const { return *rig.waitingLine; }
    VehicleQueue& queue() const { return *rig.vehicleQueue; }

    static std::int64_t Now() { return engine::Time::frameCount(); }

    int Count(const std::string& name) const { return records.Count(name); }
    // Frame of the n-th (from 0) record with that name, or -1.
    std::int64_t FrameOf(const std::string& name, int n = 0) const {
        return records.FrameOf(name, n);
    }
    std::vector<ColorName> Arrivals() const {
        std::vector<ColorName> colors;
        for (int value : records.Values("arrival")) {
            colors.push_back(static_cast<ColorName>(value));
        }
        return colors;
    }

    // Records when a passenger reaches its slot.
    void WatchArrival(Person& person) {
        person.OnReachedEnd.Subscribe([this](Person*) { records.Note("reached"); });
    }

    std::unique_ptr<engine::Runtime> runtime;
    GameManager* game = nullptr;
    LevelRig rig;

private:
    FrameRecords records;
};

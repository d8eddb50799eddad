#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/board/Grid.h"
#include "game/board/LevelConfig.h"
#include "game/board/LevelController.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"
#include "game/input/PlayerInputHandler.h"
#include "game/meta/ChestConfig.h"
#include "game/meta/LevelScroller.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/qa/CellTapPoint.h"
#include "game/scenes/GameApplication.h"
#include "game/ui/GameUIManager.h"
#include "tests/support/FrameRecords.h"
#include "tests/support/LevelText.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

// The whole game on the manual clock (1/60 s a frame) with an in-memory store: the persistent
// systems object and the level scene as the game builds them, the game's events recorded by
// frame, and taps sent through the real touch path. Levels are drawn with LevelText.
class FlowWorld {
public:
    // Three passengers of one colour in the exit row and their car: won with three taps.
    static LevelConfig Easy(char color = 'R', int rows = 1) {
        std::vector<std::string> lines(static_cast<std::size_t>(rows), "...");
        lines[0] = std::string(3, color);
        return LevelText::Level(lines, {LevelText::Letter(color)});
    }

    // The store is set up by the caller before the game starts. Won levels drop no chest unless
    // a chest table is given.
    FlowWorld(std::vector<LevelConfig> levels, const std::function<void()>& storeSetUp = {},
              ChestConfig chests = {}) {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210");
        if (storeSetUp) {
            storeSetUp();
        }
        engine::Random::Seed(5);
        // The analytics queue goes to a folder of the test's own, not the player's data folder.
        GameLaunch launch;
        launch.dataDir = dataFolder.Path();
        app = std::make_unique<GameApplication>(launch);
        auto manualClock = std::make_unique<engine::ManualClock>();
        clock = manualClock.get();
        runtime = std::make_unique<engine::Runtime>(std::move(manualClock));
        renderer = std::make_unique<engine::NullRenderer>();
        GameContent content;
        content.levels = std::move(levels);
        content.colors = ShippedContent::Colors();
        content.scene = ShippedContent::Scene();
        content.chests = std::move(chests);
        Listen();
        app->Launch(*runtime, *renderer, content);
    }

    ~FlowWorld() {
        renderer.reset();
        runtime.reset();
        app.reset();
    }

    FlowWorld(const FlowWorld&) = delete;
    FlowWorld& operator=(const FlowWorld&) = delete;

    GameManager& game() const { return *GameManager::Instance(); }
    LevelController* level() const { return game().GetLevelController(); }
    GameUIManager* ui() const { return game().GetGameUIManager(); }
    LevelScroller* map() const { return game().GetLevelScroller(); }
    // Selects a level on the map as a tap on its node does; false when the map has no such node.
    bool SelectOnMap(int levelNumber) const {
        LevelNode* node = map() ? map()->FindNode(levelNumber) : nullptr;
        if (node) {
            map()->HandleNodeSelect(node);
        }
        return node != nullptr;
    }
    WaitingLine* line() const { return game().GetWaitingLine(); }
    VehicleQueue* queue() const { return engine::FindObjectOfType<VehicleQueue>(); }
    static std::int64_t Now() { return engine::Time::frameCount(); }

    // Seconds each following frame steps the clock by (the runtime clamps long steps).
    void SetStep(double seconds) {
        nextStep = {};
        clock->SetStep(seconds);
    }
    // Asked for the step before every following frame.
    void SetSteps(std::function<double()> steps) { nextStep = std::move(steps); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // As many frames as that many seconds take at 60 a second, whatever the step.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Frames run until the condition holds (checked after each), or -1 after the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 3600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    // Plays until the level's first car stands at the platform and takes taps.
    bool UntilPlayable() {
        const int arrivals = Count("arrival");
        return FramesUntil([&] { return Count("arrival") > arrivals && game().GetInputStatus(); }) >
               0;
    }

    // Presses the screen where the cell appears, as QA's tap-cell does, and runs the frame that
    // takes the tap.
    void Tap(int row, int col) {
        std::optional<engine::Vector2> screen = CellTapPoint::Find(row, col);
        ASSERT_TRUE(screen.has_value());
        engine::InputSystem::Current().InjectTap(*screen);
        Frames(1);
    }

    // Nothing moves any more: every passenger stands still and the car at the platform waits
    // for more (or the level is over).
    bool Settled() const {
        for (const Person* person : engine::FindObjectsOfType<Person>()) {
            if (person->IsWalkingToWaitingLine() || person->IsBoarding() || person->IsSpawning()) {
                return false;
            }
        }
        if (Count("won") > 0 || Count("lost") > 0) {
            return true;
        }
        const VehicleQueue* cars = queue();
        const Vehicle* car = cars ? cars->GetActiveVehicle() : nullptr;
        const WaitingLine* waiting = line();
        if (!car || !waiting || waiting->IsLossCheckPending()) {
            return false;
        }
        return Count("arrival") == Count("full") + 1 && car->GetPassengerCount() < 3 &&
               car->GetPassengerCount() == waiting->GetAddedPersonCount();
    }

    // Waits until the named interface element shows and can be pressed, then taps its centre as
    // a player would and runs the frame that takes the tap; false when it never could be.
    bool TapUi(const std::string& name, int limit = 600) {
        auto pressable = [&] {
            engine::UIElement* element = engine::UISystem::Current().FindElement(name);
            return element != nullptr && element->button() != nullptr &&
                   element->button()->IsInteractable();
        };
        if (!pressable() && FramesUntil(pressable, limit) < 0) {
            return false;
        }
        engine::InputSystem::Current().InjectTap(
            engine::UISystem::Current().FindElement(name)->ScreenCenter());
        Frames(1);
        return true;
    }

    void TapAndSettle(int row, int col) {
        Tap(row, col);
        FramesUntil([this] { return Settled(); });
    }

    int Count(const std::string& name) const { return records.Count(name); }
    // Frame of the n-th (from 0) record with that name, or -1.
    std::int64_t FrameOf(const std::string& name, int n = 0) const {
        return records.FrameOf(name, n);
    }
    std::vector<int> Values(const std::string& name) const { return records.Values(name); }

private:
    void Frame() {
        if (nextStep) {
            clock->SetStep(nextStep());
        }
        runtime->Frame();
    }

    void Listen() {
        connections.emplace_back(
            GameUIManager::OnPlayLevel.Subscribe([this] { records.Note("play"); }));
        connections.emplace_back(LevelScroller::OnLevelSelected.Subscribe(
            [this](int n) { records.Note("selected", n); }));
        records.ListenToThePuzzle();
    }

    TempFolder dataFolder;
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<engine::Runtime> runtime;
    engine::ManualClock* clock = nullptr;
    std::function<double()> nextStep;
    std::unique_ptr<engine::NullRenderer> renderer;
    FrameRecords records;
    std::vector<engine::ScopedConnection> connections;
};

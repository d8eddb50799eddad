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
#include "game/board/ColorsConfigLoader.h"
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
#include "game/meta/LevelScroller.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/presentation/SceneSettingsLoader.h"
#include "game/qa/CellTapPoint.h"
#include "game/scenes/GameApplication.h"
#include "game/ui/GameUIManager.h"

// The whole game on the manual clock (1/60 s a frame) with an in-memory store: the persistent
// systems object and the level scene as the game builds them, the game's events recorded by
// frame, and taps sent through the real touch path. Levels are drawn as rows of characters, row
// 0 (the exit row) first: '#' wall, '.' empty floor, and a letter for a passenger: R PastelRed,
// G LightGreen, B SkyBlue, Y Yellow, O Orange, V Violet, W White.
class FlowWorld {
public:
    struct Record {
        std::string name;
        std::int64_t frame;
        int value = 0;
    };

    static ColorName Letter(char c) {
        switch (c) {
            case 'R':
                return ColorName::PastelRed;
            case 'G':
                return ColorName::LightGreen;
            case 'B':
                return ColorName::SkyBlue;
            case 'Y':
                return ColorName::Yellow;
            case 'O':
                return ColorName::Orange;
            case 'V':
                return ColorName::Violet;
            case 'W':
                return ColorName::White;
        }
        return ColorName::Null;
    }

    static LevelConfig Level(const std::vector<std::string>& rows, std::vector<ColorName> cars) {
        LevelConfig config;
        config.rowCount = static_cast<int>(rows.size());
        config.colCount = rows.empty() ? 0 : static_cast<int>(rows.front().size());
        std::u16string cells;
        for (int r = 0; r < config.rowCount; ++r) {
            for (int c = 0; c < config.colCount; ++c) {
                const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                cells.push_back(ch == '#' ? u'C' : u'O');
                if (ColorName color = Letter(ch); color != ColorName::Null) {
                    config.personList.emplace_back(color, r, c);
                }
            }
        }
        config.gridValues = cells;
        config.vehicleColorSequence = std::move(cars);
        return config;
    }

    // Three passengers of one colour in the exit row and their car: won with three taps.
    static LevelConfig Easy(char color = 'R', int rows = 1) {
        std::vector<std::string> lines(static_cast<std::size_t>(rows), "...");
        lines[0] = std::string(3, color);
        return Level(lines, {Letter(color)});
    }

    // The store is set up by the caller before the game starts.
    FlowWorld(std::vector<LevelConfig> levels, const std::function<void()>& storeSetUp = {}) {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210");
        if (storeSetUp) {
            storeSetUp();
        }
        engine::Random::Seed(5);
        app = std::make_unique<GameApplication>(GameLaunch{});
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        renderer = std::make_unique<engine::NullRenderer>();
        GameContent content;
        content.levels = std::move(levels);
        content.colors =
            ColorsConfigLoader::LoadFile(COASTER_SOURCE_DIR "/content/colors.json").config;
        auto scene = SceneSettingsLoader::LoadFile(COASTER_SOURCE_DIR "/content/scene.json");
        content.scene = scene.Ok() ? scene.settings : SceneSettings{};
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
    WaitingLine* line() const { return game().GetWaitingLine(); }
    VehicleQueue* queue() const { return engine::FindObjectOfType<VehicleQueue>(); }
    static std::int64_t Now() { return engine::Time::frameCount(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Frames run until the condition holds (checked after each), or -1 after the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 3600) {
        for (int i = 1; i <= limit; ++i) {
            runtime->Frame();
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

    int Count(const std::string& name) const {
        int count = 0;
        for (const Record& record : records) {
            count += record.name == name ? 1 : 0;
        }
        return count;
    }
    // Frame of the n-th (from 0) record with that name, or -1.
    std::int64_t FrameOf(const std::string& name, int n = 0) const {
        for (const Record& record : records) {
            if (record.name == name && n-- == 0) {
                return record.frame;
            }
        }
        return -1;
    }
    std::vector<int> Values(const std::string& name) const {
        std::vector<int> values;
        for (const Record& record : records) {
            if (record.name == name) {
                values.push_back(record.value);
            }
        }
        return values;
    }

    std::vector<Record> records;

private:
    void Note(std::string name, int value = 0) {
        records.push_back({std::move(name), Now(), value});
    }

    void Listen() {
        connections.emplace_back(GameUIManager::OnPlayLevel.Subscribe([this] { Note("play"); }));
        connections.emplace_back(
            LevelScroller::OnLevelSelected.Subscribe([this](int n) { Note("selected", n); }));
        connections.emplace_back(VehicleQueue::OnVehicleArrival.Subscribe(
            [this](ColorName color) { Note("arrival", static_cast<int>(color)); }));
        connections.emplace_back(Vehicle::OnVehicleFull.Subscribe([this] { Note("full"); }));
        connections.emplace_back(VehicleQueue::OnLevelWon.Subscribe([this] { Note("won"); }));
        connections.emplace_back(WaitingLine::OnLevelLost.Subscribe([this] { Note("lost"); }));
    }

    std::unique_ptr<GameApplication> app;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::NullRenderer> renderer;
    std::vector<engine::ScopedConnection> connections;
};

/*
 * Subscribes to the game's static events and writes each one received as a line of JSON. Open
 * creates the file and then runs the ListenTo methods, which pair an event with its written name
 * and a small function that turns its arguments into a JSON array. When an event is raised, the
 * callback made by Listen encodes the arguments and hands them to Write, which adds the frame and
 * time. The callbacks hold a pointer to the recorder, so it must stay at the same address while
 * its connections live.
 */
#include "game/qa/GameEventRecorder.h"
#include "game/ads/AdManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/platform/RecordingUrlLauncher.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/board/ColorName.h"
#include "game/board/GridNode.h"
#include "game/board/LevelController.h"
#include "game/board/TutorialStepType.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/ChestType.h"
#include "game/flow/GameManager.h"
#include "game/flow/Powerup.h"
#include "game/input/PlayerInputHandler.h"
#include "game/meta/LevelScroller.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/SettingsPanel.h"

using nlohmann::json;

namespace {
// The Name overloads write enum values as words, so a line stays readable and does not change when
// an enum is renumbered.
json Name(ColorName color) {
    return std::string(NameOf(color));
}
json Name(Powerup powerup) {
    return PowerupName(powerup);
}
json Name(ChestType type) {
    return ChestTypeName(type);
}
json Name(TutorialStepType step) {
    switch (step) {
        case TutorialStepType::Incorrect:
            return "Incorrect";
        case TutorialStepType::Correct:
            return "Correct";
        case TutorialStepType::Complete:
            return "Complete";
    }
    // A value outside the named steps is written as its number instead of being lost.
    return static_cast<std::int32_t>(step);
}
// A missing node becomes null, so the argument keeps its place in the list.
json Cell(const GridNode* node) {
    if (!node) {
        return nullptr;
    }
    return json{{"row", node->Row()}, {"col", node->Col()}};
}
}  // namespace

bool GameEventRecorder::Open(const std::string& path, std::string& error) {
    out.open(path, std::ios::out | std::ios::trunc);
    // Checked before any subscription, so a failed Open leaves no callbacks that would write to an
    // unopened stream.
    if (!out) {
        error = "cannot write the events file " + path;
        return false;
    }
    ListenToFlow();
    ListenToBoard();
    ListenToStore();
    ListenToEconomy();
    ListenToAds();
    // The analytics event is already a JSON value. It is wrapped in an array so that args stays a
    // list, here with one element.
    Listen(AnalyticsPipeline::OnRecorded, "Analytics.OnRecorded",
           [](const json& event) { return json::array({event}); });
    Listen(engine::RecordingUrlLauncher::OnAddressRecorded, "UrlOpener.OnAddressRecorded",
           [](const std::string& url) { return json::array({url}); });
    return true;
}

// The frame written is one less than the engine's count: a count of 13 gives 12. An event raised
// while the count is still 0 is also written as frame 0, because the maximum keeps it from
// becoming -1. As nlohmann::json sorts object keys, the line starts with args, not frame.
void GameEventRecorder::Write(const char* event, json args) {
    json line{{"frame", std::max<std::int64_t>(0, engine::Time::frameCount() - 1)},
              {"time", engine::Time::realtimeAsDouble()},
              {"event", event},
              {"args", std::move(args)}};
    out << line.dump() << '\n';
    // Flushing after each line hands it to the system at once, so the events up to a sudden end of
    // the process, such as the kill-self command, are still in the file.
    out.flush();
}

// The name is kept as a bare pointer, so it must outlive the connection; the callers here pass
// string literals. The encode function is copied into the callback and must take the event's
// arguments and return the value for args.
template <typename... Args, typename Encode>
void GameEventRecorder::Listen(engine::Event<Args...>& event, const char* name, Encode encode) {
    // The vector is declared after the stream and so is destroyed before it, which keeps the file
    // open for as long as a connection exists.
    connections.emplace_back(
        event.Subscribe([this, name, encode](Args... args) { Write(name, encode(args...)); }));
}

void GameEventRecorder::ListenToFlow() {
    auto none = [] { return json::array(); };
    Listen(GameUIManager::OnPlayLevel, "GameUIManager.OnPlayLevel", none);
    Listen(LevelScroller::OnLevelSelected, "LevelScroller.OnLevelSelected",
           [](int number) { return json::array({number}); });
    Listen(PlayerInputHandler::OnTouchPerformed, "PlayerInputHandler.OnTouchPerformed",
           [](engine::Vector3 point) {
               // The point is a list inside the argument list: a touch at (1, 0, 2) gives
               // [[1.0,0.0,2.0]], one argument with three numbers.
               return json::array({json{point.x, point.y, point.z}});
           });
    Listen(VehicleQueue::OnLevelWon, "VehicleQueue.OnLevelWon", none);
    Listen(WaitingLine::OnLevelLost, "WaitingLine.OnLevelLost", none);
    Listen(SettingsPanel::OnPrivacyPolicyOpened, "SettingsPanel.OnPrivacyPolicyOpened",
           [](const std::string& url) { return json::array({url}); });
}

void GameEventRecorder::ListenToBoard() {
    auto none = [] { return json::array(); };
    Listen(GridNode::OnNextInLine, "GridNode.OnNextInLine", [](GridNode* spawner, ColorName color) {
        return json::array({Cell(spawner), Name(color)});
    });
    Listen(VehicleQueue::OnVehicleArrival, "VehicleQueue.OnVehicleArrival",
           [](ColorName color) { return json::array({Name(color)}); });
    Listen(Vehicle::OnVehicleFull, "Vehicle.OnVehicleFull", none);
    // The step is written as a word and the reason as its plain number, for example ["Correct",0].
    Listen(LevelController::OnTutorialStep, "LevelController.OnTutorialStep",
           [](TutorialStepType step, int reason) {
               return json::array({Name(step), reason});
           });
    Listen(LevelController::OnPowerupError, "LevelController.OnPowerupError",
           [](Powerup powerup, int code) {
               return json::array({Name(powerup), code});
           });
    Listen(LevelController::OnPassCorrectPersonSelected,
           "LevelController.OnPassCorrectPersonSelected", none);
    Listen(LevelController::OnSwapFirstPersonSelection,
           "LevelController.OnSwapFirstPersonSelection", none);
    Listen(LevelController::OnSwapSecondPersonSelection,
           "LevelController.OnSwapSecondPersonSelection", none);
}

// These are the stored values' own events. GameManager raises similar ones, recorded in
// ListenToEconomy, and the class name before the dot tells the two apart in the file.
void GameEventRecorder::ListenToStore() {
    auto number = [](std::int32_t value) { return json::array({value}); };
    auto flag = [](bool value) { return json::array({value}); };
    Listen(PlayerPrefsManager::OnUpdateCoins, "PlayerPrefsManager.OnUpdateCoins", number);
    Listen(PlayerPrefsManager::OnUpdateGems, "PlayerPrefsManager.OnUpdateGems", number);
    Listen(PlayerPrefsManager::OnUpdateHearts, "PlayerPrefsManager.OnUpdateHearts", number);
    Listen(PlayerPrefsManager::OnUpdateLevelNumber, "PlayerPrefsManager.OnUpdateLevelNumber",
           number);
    Listen(PlayerPrefsManager::OnUpdateSoundState, "PlayerPrefsManager.OnUpdateSoundState", flag);
    Listen(PlayerPrefsManager::OnUpdateHapticsState, "PlayerPrefsManager.OnUpdateHapticsState",
           flag);
    Listen(PlayerPrefsManager::OnUpdateColorBlindMarkers,
           "PlayerPrefsManager.OnUpdateColorBlindMarkers", flag);
    Listen(PlayerPrefsManager::OnUpdatePowerup, "PlayerPrefsManager.OnUpdatePowerup",
           [](Powerup p, std::int32_t v) {
               return json::array({Name(p), v});
           });
    Listen(PlayerPrefsManager::OnUpdatePowerupState, "PlayerPrefsManager.OnUpdatePowerupState",
           [](Powerup p, bool v) {
               return json::array({Name(p), v});
           });
    Listen(PlayerPrefsManager::OnUpdateChestCount, "PlayerPrefsManager.OnUpdateChestCount",
           [](ChestType t, std::int32_t v) {
               return json::array({Name(t), v});
           });
}

// The number and flag encoders serve the events with one argument. Those with a powerup or chest
// type need their own, to write the type as a word before its new value.
void GameEventRecorder::ListenToEconomy() {
    auto number = [](int value) { return json::array({value}); };
    auto flag = [](bool value) { return json::array({value}); };
    Listen(GameManager::OnCoinsChanged, "GameManager.OnCoinsChanged", number);
    Listen(GameManager::OnGemsChanged, "GameManager.OnGemsChanged", number);
    Listen(GameManager::OnHeartsChanged, "GameManager.OnHeartsChanged", number);
    Listen(GameManager::OnLevelNumberChanged, "GameManager.OnLevelNumberChanged", number);
    Listen(GameManager::OnSoundStateUpdate, "GameManager.OnSoundStateUpdate", flag);
    Listen(GameManager::OnHapticsStateUpdate, "GameManager.OnHapticsStateUpdate", flag);
    Listen(GameManager::OnColorBlindMarkersUpdate, "GameManager.OnColorBlindMarkersUpdate", flag);
    Listen(GameManager::OnPowerupQuantityUpdate, "GameManager.OnPowerupQuantityUpdate",
           [](Powerup p, int v) {
               return json::array({Name(p), v});
           });
    Listen(GameManager::OnPowerupStateUpdate, "GameManager.OnPowerupStateUpdate",
           [](Powerup p, bool v) {
               return json::array({Name(p), v});
           });
    Listen(GameManager::OnChestQuantityUpdate, "GameManager.OnChestQuantityUpdate",
           [](ChestType t, int v) {
               return json::array({Name(t), v});
           });
}

// Ad events carry their own names (AdManager.ShowInterstitial, AdManager.Status, ...); what
// they send to analytics is written as Analytics.OnRecorded.
void GameEventRecorder::ListenToAds() {
    // This bypasses Listen because the name arrives with the event and is not fixed at
    // subscription. The c_str() pointer need only last for the call, as Write copies the text into
    // its JSON line. The arguments are written just as they come, with no array put around them.
    connections.emplace_back(AdManager::OnAdEvent.Subscribe(
        [this](const std::string& name, const json& args) { Write(name.c_str(), args); }));
}

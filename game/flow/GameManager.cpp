/*
 * Runs the game between its scenes: it waits for the scene's controllers to register, starts the
 * chosen level, handles win and loss, and reloads the scene. It also mirrors the stored coins,
 * levels, settings, powerups and chests. Changes are written to PlayerPrefsManager, whose events
 * come back to the listeners here; these update the mirror and raise this class's own events.
 * Controllers are reached through references that may be empty, so most forwarders have a
 * fallback. A level starts only once the startup wait has set hasCompletedInitialization.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/ads/AdManager.h"
#include "game/ads/screens/RewardedAdRequest.h"
#include "game/analytics/GaManager.h"
#include "game/board/InteractionState.h"
#include "game/board/LevelController.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/flow/PowerupButtonState.h"
#include "game/input/PlayerInputHandler.h"
#include "game/meta/ChestManager.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelScroller.h"
#include "game/persistence/HeldWrites.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/LevelVisualizer.h"
#include "game/presentation/LightController.h"
#include "game/presentation/VirtualCameraController.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/GameUIManager.h"

using engine::Log;

engine::Event<int> GameManager::OnCoinsChanged;
engine::Event<int> GameManager::OnGemsChanged;
engine::Event<int> GameManager::OnHeartsChanged;
engine::Event<int> GameManager::OnLevelNumberChanged;
engine::Event<bool> GameManager::OnSoundStateUpdate;
engine::Event<bool> GameManager::OnHapticsStateUpdate;
engine::Event<bool> GameManager::OnColorBlindMarkersUpdate;
engine::Event<Powerup, int> GameManager::OnPowerupQuantityUpdate;
engine::Event<Powerup, bool> GameManager::OnPowerupStateUpdate;
engine::Event<ChestType, int> GameManager::OnChestQuantityUpdate;
bool GameManager::watchedRewarded = false;

namespace {
// Turns the enum value into an array index without a check, so a value from outside has to pass
// IsPowerup or IsChestType first.
std::size_t Slot(Powerup powerup) {
    return static_cast<std::size_t>(powerup);
}
std::size_t Slot(ChestType type) {
    return static_cast<std::size_t>(type);
}
bool IsPowerup(Powerup powerup) {
    return static_cast<int>(powerup) >= 0 && static_cast<int>(powerup) < PowerupCount;
}
bool IsChestType(ChestType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < ChestTypeCount;
}
}  // namespace

void GameManager::Awake() {
    HandleOnAwake(this);
    // The stored values have to be set up before SyncValues reads them.
    PlayerPrefsManager::InitializePrefs();
    powerups.fill(0);
    powerupsStates.fill(false);
    chestsCount.fill(0);
    SyncValues();
    Log::SetEnabled(false);
}

void GameManager::OnEnable() {
    auto watch = Watch();
    // The connections are kept so that OnDisable can drop them together; each callback uses this
    // object and is therefore tied to its watch.
    connections.emplace_back(
        VehicleQueue::OnLevelWon.Subscribe(watch, [this] { LevelWinListener(); }));
    connections.emplace_back(
        WaitingLine::OnLevelLost.Subscribe(watch, [this] { LevelLostListener(); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateCoins.Subscribe(
        watch, [this](std::int32_t v) { CoinsUpdateListener(v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateGems.Subscribe(
        watch, [this](std::int32_t v) { GemsUpdateListener(v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateHearts.Subscribe(
        watch, [this](std::int32_t v) { HeartsUpdateListener(v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateLevelNumber.Subscribe(
        watch, [this](std::int32_t v) { LevelNumberUpdateListener(v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateSoundState.Subscribe(
        watch, [this](bool v) { SoundUpdateListener(v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateHapticsState.Subscribe(
        watch, [this](bool v) { HapticsUpdateListener(v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateColorBlindMarkers.Subscribe(
        watch, [this](bool v) { ColorBlindMarkersUpdateListener(v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdatePowerup.Subscribe(
        watch, [this](Powerup p, std::int32_t v) { PowerupUpdateListener(p, v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdatePowerupState.Subscribe(
        watch, [this](Powerup p, bool v) { PowerupStateUpdateListener(p, v); }));
    connections.emplace_back(PlayerPrefsManager::OnUpdateChestCount.Subscribe(
        watch, [this](ChestType t, std::int32_t v) { ChestCountUpdateListener(t, v); }));
    connections.emplace_back(
        GameUIManager::OnPlayLevel.Subscribe(watch, [this] { InitializeLevel(); }));
    connections.emplace_back(LevelScroller::OnLevelSelected.Subscribe(
        watch, [this](int number) { LevelSelectionListener(number); }));
}

void GameManager::OnDisable() {
    connections.clear();
}

void GameManager::Start() {
    // ReloadScene also starts this wait, and two at once would set up the level map and the UI
    // twice.
    if (!lockRoutine.Running()) {
        StartStartupWait();
    }
    engine::Time::SetTargetFrameRate(AppConstants::ApplicationTargetFramerate);
    if (AdManager* ads = AdManager::Existing()) {
        ads->ShowTopBannar();
    }
}

void GameManager::OnDestroy() {
    HandleOnDestroy(this);
}

void GameManager::StartStartupWait() {
    lockRoutine = StartRoutine(StartupWait());
}

engine::Routine GameManager::StartupWait() {
    // The flags stay set once raised, so the controllers may register in any order; the waits only
    // fix when this routine goes on.
    co_await engine::WaitUntil([this] { return levelControllerUp; });
    co_await engine::WaitUntil([this] { return virtualCameraControllerUp; });
    co_await engine::WaitUntil([this] { return levelScrollerUp; });
    if (levelScroller && levelController) {
        levelScroller->InitializeLevelMap(levelController->GetTotalLevels());
    }
    // The UI comes last because its registration runs SyncValues, which refreshes the two flags
    // tested below.
    co_await engine::WaitUntil([this] { return gameUIManagerUp; });
    // The routine clears its own handle, so a later ReloadScene finds no wait running and can
    // start a new one.
    lockRoutine = engine::RoutineHandle();
    hasCompletedInitialization = true;
    if (!gameUIManager) {
        co_return;
    }
    // A reload goes before the first level: a player restarting the very first level has both
    // flags set.
    if (reloadLevelFlag) {
        gameUIManager->HandleLevelReloadUI();
    } else if (firstLevelFlag) {
        gameUIManager->HandleDirectGameplayUI();
    }
}

// ---- registration ----

void GameManager::SetLevelControllerUp(LevelController* controller) {
    levelController = controller;
    levelControllerUp = true;
}

void GameManager::SetLevelScrollerUp(LevelScroller* scroller) {
    levelScroller = scroller;
    levelScrollerUp = true;
}

void GameManager::SetGameUIManagerUp(GameUIManager* manager) {
    // The reference has to be in place before SyncValues, which passes the powerup buttons their
    // state through it. The sync also reads the reload flag again after a scene change.
    gameUIManagerUp = true;
    gameUIManager = manager;
    SyncValues();
}

void GameManager::SetVirtualCameraControllerUp(VirtualCameraController* controller) {
    virtualCameraController = controller;
    virtualCameraControllerUp = true;
}

void GameManager::SetInputHandlerUp(PlayerInputHandler* handler) {
    playerInputHandler = handler;
}

// WaitingLine calls this from its Start. No flag is kept, because StartupWait does not wait for
// the line.
void GameManager::SetWaitingLineUp(WaitingLine* line) {
    waitingLine = line;
}

void GameManager::SetLightManagerUp(LightController* controller) {
    lightController = controller;
}

void GameManager::SetChestManagerUp(ChestManager* manager) {
    chestManager = manager;
}

void GameManager::SetTutorialControllerUp(TutorialController* controller) {
    tutorialController = controller;
}

// ---- level flow ----

void GameManager::InitializeLevel() {
    StartRoutine(LevelStart());
}

// Picks by priority: the level being restarted, then the first level for a new player, then the
// player's selection. Selected numbers start at 1 and indexes at 0, so number 7 gives index 6.
int GameManager::ChooseLevelIndex() const {
    int index = 0;
    if (reloadLevelFlag) {
        index = PlayerPrefsManager::GetReloadLevelIndex();
    } else if (firstLevelFlag) {
        index = unlockedLevelIndex;
    } else {
        index = PlayerPrefsManager::GetSelectedLevelNumber() - 1;
    }
    // A stored index can point past the level list (another list, a damaged store): play the
    // nearest level rather than none.
    int count = GetLevelCount();
    // With 80 levels a stored 120 becomes 79. Without a controller the count is -1 and the index
    // passes unchanged, as std::clamp needs an upper bound no lower than the lower one.
    return count > 0 ? std::clamp(index, 0, count - 1) : index;
}

engine::Routine GameManager::LevelStart() {
    // Play can be pressed before the controllers are up; the start then waits here instead of
    // failing.
    co_await engine::WaitUntil([this] { return hasCompletedInitialization; });
    if (!levelController) {
        Log::Error("Level Controller not initialized yet");
        co_return;
    }
    // Has to come before the flags below are cleared, since the choice depends on them.
    const int index = ChooseLevelIndex();
    PlayerPrefsManager::SetReloadFlag(false);
    firstLevelFlag = false;
    if (lightController) {
        lightController->SetGameLight();
    }
    if (levelScroller) {
        levelScroller->SetDisableDragBool(true);
    }
    const SkinType skin = PlayerPrefsManager::GetEquippedSkin();
    currentLevelConfig = levelController->GetLevelAtIndex(index);
    // The camera is set from the level's row and column counts before the board itself is loaded.
    if (virtualCameraController) {
        virtualCameraController->SetGameCamera(currentLevelConfig.rowCount,
                                               currentLevelConfig.colCount);
    }
    co_await engine::EndOfFrame();
    // The controller can go away while the routine waits for the end of the frame, so it is tested
    // again.
    if (!levelController) {
        co_return;
    }
    levelController->LoadLevel(index, skin);
    if (GaManager* analytics = GaManager::Existing()) {
        analytics->LevelStart("Level", index);
    }
    co_await engine::EndOfFrame();
    if (levelController && levelController->GetLevelVisualizer()) {
        levelController->GetLevelVisualizer()->HandleCanvasPeoplePositions();
    }
    // Set last: until this point, currentLevelIndex still names the level played before.
    currentLevelIndex = index;
}

void GameManager::LevelWinListener() {
    // The reward is credited now and the level recorded at the reload: both or neither stay.
    PlayerPrefsManager::BeginLevelOutcome();
    if (GaManager* analytics = GaManager::Existing()) {
        analytics->LevelComplete("Level", currentLevelIndex);
    }
    if (gameUIManager) {
        gameUIManager->HandleWinUI(AppConstants::BaseWinReward);
    }
}

void GameManager::LevelLostListener() {
    Log::Info("Lost");
    if (GaManager* analytics = GaManager::Existing()) {
        analytics->LevelFail("Level", currentLevelIndex);
    }
    if (gameUIManager) {
        gameUIManager->HandleLostUI();
    }
}

// The number is stored as it comes; ChooseLevelIndex takes the 1 off when the level starts.
void GameManager::LevelSelectionListener(int levelNumber) {
    PlayerPrefsManager::SetSelectedLevelIndex(levelNumber);
}

// Stores the flag together with the current level, so that the next LevelStart can find the level
// again after the scene has been reloaded.
void GameManager::SetReloadLevelFlag(bool value) {
    PlayerPrefsManager::SetReloadFlag(value);
    PlayerPrefsManager::SetReloadLevelIndex(currentLevelIndex);
    if (AdManager* ads = AdManager::Existing()) {
        // The callback ignores its result: time goes back to normal speed however the ad ended.
        ads->ShowInterstitial("LvlRestart", [](bool) { engine::Time::SetTimeScale(1.0f); });
    }
    if (value) {
        if (GaManager* analytics = GaManager::Existing()) {
            analytics->DesignEvent("LvlRestart", static_cast<float>(currentLevelIndex));
        }
    }
}

void GameManager::ReloadScene(bool hasWon) {
    if (hasWon) {
        // Only a win on the newest level unlocks another. With index 4 unlocked, winning 4 unlocks
        // 5, while winning 2 again leaves it at 4; the level number below goes up in both cases.
        if (currentLevelIndex == unlockedLevelIndex) {
            unlockedLevelIndex += 1;
            PlayerPrefsManager::SetLevelIndex(unlockedLevelIndex);
        }
        PlayerPrefsManager::IncrementLevelNumber(1);
    }
    // Closes what LevelWinListener began, so the level progress above has to be written first.
    PlayerPrefsManager::CommitLevelOutcome();
    // Running tweens would otherwise go on working on objects of the scene that is about to go.
    engine::Tween::KillAll();
    // Cleared before the load, so that registrations from the new scene are not wiped out and
    // LevelStart holds until they are in.
    hasCompletedInitialization = false;
    levelControllerUp = false;
    gameUIManagerUp = false;
    virtualCameraControllerUp = false;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
    if (!lockRoutine.Running()) {
        StartStartupWait();
    }
}

// Returns -1 without a level controller, which callers can tell from an empty level list.
int GameManager::GetLevelCount() const {
    return levelController ? levelController->GetTotalLevels() : -1;
}

int GameManager::GetMaxLevelIndex() const {
    return PlayerPrefsManager::GetLevelIndex();
}

// ---- forwarders ----

engine::Color GameManager::GetColor(ColorName name) const {
    return colorConfigSO.GetColor(name);
}

// Can be called with no GameManager in the scene; the colours then come from a default
// ColorsConfig.
engine::Color GameManager::ColorOf(ColorName name) {
    const GameManager* game = Existing();
    return game ? game->GetColor(name) : ColorsConfig{}.GetColor(name);
}

engine::Vector3 GameManager::GetActiveVehicleWorldPosition() const {
    if (!levelController) {
        Log::Warning("Level controller not initialized yet.\n:(");
        return engine::Vector3(0.0f);
    }
    return levelController->GetActiveVehicleWorldPosition();
}

engine::Vector3 GameManager::GetWaitingLinePosition() const {
    if (!levelController) {
        Log::Warning("Level controller not initialized yet.\n:(");
        return engine::Vector3(0.0f);
    }
    return levelController->GetWaitingLinePosition();
}

std::vector<engine::Ref<Person>>& GameManager::GetTutorialPersons() {
    if (!levelController) {
        Log::Error("Level Controller not initialized yet");
        // The caller gets a changeable reference, so a member has to stand in for the missing
        // list, emptied in case an earlier caller added to it.
        noTutorialPersons.clear();
        return noTutorialPersons;
    }
    return levelController->GetTutorialPersonList();
}

bool GameManager::IsConnectedToBorder(int row, int col) {
    return levelController && levelController->CheckClosedAndConnected(row, col);
}

engine::Transform* GameManager::GetLevelCameraTransform() const {
    return virtualCameraController ? virtualCameraController->GetLevelCameraTransform() : nullptr;
}

engine::Transform* GameManager::GetLevelCamTransform() const {
    return GetLevelCameraTransform();
}

void GameManager::CenterOnSelectedNode(const LevelNode& node) {
    if (virtualCameraController) {
        virtualCameraController->CenterOnNode(node.transform());
    }
}

void GameManager::UpdateLevelCameraPosition(float displacement, float lowerLimit,
                                            float upperLimit) {
    if (!virtualCameraController) {
        Log::Warning("Virtual Camera Controller not ready or missing.");
        return;
    }
    virtualCameraController->MoveLevelCameraOnZ(displacement, lowerLimit, upperLimit);
}

void GameManager::UpdateCanvasPeopleCorners(const std::array<engine::Vector2, 4>& corners) {
    if (!tutorialController) {
        Log::Warning("Tutorial Controller not up!");
        return;
    }
    tutorialController->UpdatePeoplePositions(corners);
}

// Returns -1 while no UI manager is registered, so callers have to test for it before scaling with
// the result.
float GameManager::GetYScaleFactor() const {
    if (!gameUIManager) {
        Log::Warning("Race Condition: Game UI Controller not still up. Returned -1 instead");
        return -1.0f;
    }
    return gameUIManager->GetYScaleValue();
}

bool GameManager::IsLevelTutorialCompleted(TutorialMode mode) const {
    return PlayerPrefsManager::GetLevelTutorialStatus(mode);
}

void GameManager::SetTutorialComplete(Powerup powerup) {
    PlayerPrefsManager::SetPowerupTutorialState(powerup, true);
}

void GameManager::SetTutorialComplete(TutorialMode mode) {
    PlayerPrefsManager::SetLevelTutorialStatus(mode, true);
}

// Both tutorials run through the tutorial controller; without one in the scene nothing starts.
void GameManager::CheckForTutorial(Powerup powerup) {
    if (PlayerPrefsManager::GetPowerupTutorialStatus(powerup) || !tutorialController) {
        return;
    }
    tutorialController->StartTutorial(powerup);
}

// Unlike CheckForTutorial, this does not look at the stored status; IsLevelTutorialCompleted gives
// that answer.
void GameManager::StartLevelTutorial(TutorialMode mode) {
    if (tutorialController) {
        tutorialController->StartTutorial(mode);
    }
}

// ---- economy ----

void GameManager::SyncValues() {
    // Coins come before the powerups, because PowerupUpdateListener compares coinsCount with the
    // price when it picks a button's face.
    CoinsUpdateListener(PlayerPrefsManager::GetCoins());
    GemsUpdateListener(PlayerPrefsManager::GetGems());
    HeartsUpdateListener(PlayerPrefsManager::GetHearts());
    unlockedLevelIndex = PlayerPrefsManager::GetLevelIndex();
    firstLevelFlag = unlockedLevelIndex == 0;
    LevelNumberUpdateListener(PlayerPrefsManager::GetLevelNumber());
    reloadLevelFlag = PlayerPrefsManager::GetReloadFlag();
    SoundUpdateListener(PlayerPrefsManager::GetSoundState());
    HapticsUpdateListener(PlayerPrefsManager::GetHapticsState());
    ColorBlindMarkersUpdateListener(PlayerPrefsManager::GetColorBlindMarkers());
    for (int i = 0; i < PowerupCount; ++i) {
        auto powerup = static_cast<Powerup>(i);
        // Written straight to the array, without raising OnPowerupStateUpdate, so that the count
        // listener on the next line already knows whether the powerup is unlocked.
        powerupsStates[Slot(powerup)] = PlayerPrefsManager::GetPowerupState(powerup);
        PowerupUpdateListener(powerup, PlayerPrefsManager::GetPowerupCount(powerup));
    }
    for (int i = 0; i < ChestTypeCount; ++i) {
        auto type = static_cast<ChestType>(i);
        ChestCountUpdateListener(type, PlayerPrefsManager::GetChestInventory(type));
    }
}

void GameManager::CoinsUpdateListener(int value) {
    // The mirror is updated before the event goes out, so a subscriber that asks this object gets
    // the new value. The other listeners keep the same order.
    coinsCount = value;
    OnCoinsChanged.Raise(value);
}

void GameManager::GemsUpdateListener(int value) {
    gemsCount = value;
    OnGemsChanged.Raise(value);
}

void GameManager::HeartsUpdateListener(int value) {
    heartCount = value;
    OnHeartsChanged.Raise(value);
}

void GameManager::LevelNumberUpdateListener(int value) {
    levelNumber = value;
    OnLevelNumberChanged.Raise(value);
}

void GameManager::SoundUpdateListener(bool value) {
    soundState = value;
    OnSoundStateUpdate.Raise(value);
}

void GameManager::HapticsUpdateListener(bool value) {
    hapticsState = value;
    OnHapticsStateUpdate.Raise(value);
}

void GameManager::ColorBlindMarkersUpdateListener(bool value) {
    colorBlindMarkers = value;
    OnColorBlindMarkersUpdate.Raise(value);
}

void GameManager::PowerupUpdateListener(Powerup powerup, int stock) {
    if (!IsPowerup(powerup)) {
        return;
    }
    powerups[Slot(powerup)] = stock;
    // A locked powerup has its stock recorded and its event raised, but its button is left alone.
    if (powerupsStates[Slot(powerup)]) {
        const int price = AppConstants::DefaultPowerupCosts[Slot(powerup)];
        PowerupButtonState face = PowerupButtonState::Purchasable;
        // Stock goes first, then coins. With no stock and a price of 7200, 7200 coins give
        // Purchasable and 7199 give Rewarded.
        if (stock > 0) {
            face = PowerupButtonState::Normal;
        } else if (coinsCount < price) {
            face = PowerupButtonState::Rewarded;
        }
        if (gameUIManager) {
            gameUIManager->SetPowerButton(powerup, face, price, stock);
        }
    }
    OnPowerupQuantityUpdate.Raise(powerup, stock);
}

void GameManager::PowerupStateUpdateListener(Powerup powerup, bool unlocked) {
    if (!IsPowerup(powerup)) {
        return;
    }
    powerupsStates[Slot(powerup)] = unlocked;
    OnPowerupStateUpdate.Raise(powerup, unlocked);
}

void GameManager::ChestCountUpdateListener(ChestType type, int count) {
    if (!IsChestType(type)) {
        return;
    }
    chestsCount[Slot(type)] = count;
    OnChestQuantityUpdate.Raise(type, count);
}

void GameManager::UpdateCoins(int delta) {
    PlayerPrefsManager::UpdateCoins(delta);
}

void GameManager::UpdateSound(bool value) {
    PlayerPrefsManager::SetSoundState(value);
}

void GameManager::UpdateHaptics(bool value) {
    PlayerPrefsManager::SetHapticsState(value);
}

void GameManager::UpdateColorBlindMarkers(bool value) {
    PlayerPrefsManager::SetColorBlindMarkers(value);
}

void GameManager::PowerUpSelected(Powerup powerup) {
    if (!IsPowerup(powerup)) {
        return;
    }
    // With nothing in stock no effect starts; only the analytics event is sent.
    if (PlayerPrefsManager::GetPowerupCount(powerup) < 1) {
        if (GaManager* analytics = GaManager::Existing()) {
            analytics->DesignEvent("PowerUse:" + PowerupName(powerup),
                                   static_cast<float>(currentLevelIndex));
        }
        return;
    }
    switch (powerup) {
        case Powerup::Swap:
            if (levelController) {
                levelController->SetMode(InteractionState::Powerup, Powerup::Swap);
            }
            if (playerInputHandler) {
                // ResetInputRaycastLayer puts the layer back.
                playerInputHandler->RemovePlayerLayer();
            }
            break;
        case Powerup::Slots:
            if (waitingLine) {
                waitingLine->AddMoreNodes(AppConstants::MoreSlotsCount);
            }
            // Slots takes effect at once, so its unit is spent here. Swap and Pass only switch the
            // level controller's mode, and no unit is taken for them at this point.
            DecrementPowerup(Powerup::Slots, 1);
            break;
        case Powerup::Pass:
            if (levelController) {
                levelController->SetMode(InteractionState::Powerup, Powerup::Pass);
            }
            break;
    }
}

void GameManager::PurchasePowerup(Powerup powerup) {
    if (!IsPowerup(powerup)) {
        return;
    }
    const int price = AppConstants::DefaultPowerupCosts[Slot(powerup)];
    // Having exactly the price is enough.
    if (coinsCount >= price) {
        // Lives until the end of the block, so the payment and the unit bought are written under
        // the same hold.
        HeldWrites purchase;
        UpdateCoins(-price);
        PlayerPrefsManager::UpdatePowerup(powerup, 1);
    }
}

void GameManager::ShowRewardedPowerup(Powerup powerup) {
    if (!IsPowerup(powerup) || !AdManager::Exists()) {
        return;
    }
    // The ad ends later, so the callback is tied to this object's watch. The unit is credited only
    // when the reward was earned, while normal time speed returns in either case.
    RewardedAdRequest::Show("PowerPurchase", Watch(), [this, powerup](bool earned) {
        if (earned) {
            PlayerPrefsManager::UpdatePowerup(powerup, 1);
            if (GaManager* analytics = GaManager::Existing()) {
                analytics->DesignEvent("PowerAd:" + PowerupName(powerup),
                                       static_cast<float>(currentLevelIndex));
            }
        }
        engine::Time::SetTimeScale(1.0f);
    });
}

void GameManager::DecrementPowerup(Powerup powerup, int count) {
    PlayerPrefsManager::UpdatePowerup(powerup, -count);
}

void GameManager::IncrementPowerup(Powerup powerup, int count) {
    PlayerPrefsManager::UpdatePowerup(powerup, count);
}

// Asks the store, whereas GetPowerupState answers from the mirror kept here.
bool GameManager::IsPowerupAvailable(Powerup powerup) const {
    return PlayerPrefsManager::GetPowerupState(powerup);
}

void GameManager::UnlockPowerup(Powerup powerup) {
    // The state goes first, so that the count update after it finds the powerup unlocked and can
    // set its button. The player starts with two units.
    PlayerPrefsManager::SetPowerupState(powerup, true);
    PlayerPrefsManager::UpdatePowerup(powerup, 2);
}

// Gives the line up to three more slots after a loss; the line itself stops at its maximum size.
void GameManager::AddLevelLostSlots() {
    if (!waitingLine) {
        Log::Warning("Waiting line doesn't exist?!");
        return;
    }
    waitingLine->AddMoreNodes(AppConstants::MoreSlotsCountOnLevelLost);
}

void GameManager::ResetInputRaycastLayer() {
    if (playerInputHandler) {
        playerInputHandler->AddPlayerLayer();
    }
}

// ---- chests ----

// The drop chances belong to the chest manager's configuration: without one, nothing drops.
ChestType GameManager::RollForChest() {
    if (!chestManager) {
        return ChestType::Empty;
    }
    const ChestConfig& config = chestManager->GetConfig();
    // A forced drop replaces the roll, and no random number is drawn for it.
    const ChestType dropped =
        config.forcedDrop ? *config.forcedDrop : config.DropFor(engine::Random::Value());
    // When the inventory does not take the chest, Empty is returned, so the caller never announces
    // a chest the player does not have.
    if (dropped != ChestType::Empty && !PlayerPrefsManager::UpdateChestInventory(dropped, 1)) {
        return ChestType::Empty;
    }
    return dropped;
}

bool GameManager::RollProbability(float p) const {
    // A draw equal to p is a hit: with p at 0.1, draws of 0.07 and 0.1 succeed and 0.4 fails.
    return p >= engine::Random::Value();
}

// A chest leaves the inventory only once a slot holds it, so none is lost when it cannot be
// placed, and none is placed that the inventory does not hold.
void GameManager::AddChestToSlot(ChestType type) {
    if (!chestManager) {
        Log::Error("Chest Manager not initialized yet!");
        return;
    }
    if (GetChestInventory(type) < 1) {
        Log::Warning("No " + ChestTypeName(type) + " chest in the inventory to place");
        return;
    }
    if (chestManager->AddChestToUnlock(type)) {
        PlayerPrefsManager::UpdateChestInventory(type, -1);
    }
}

// A loot shown and not yet claimed is never replaced. The slot is freed and the loot credited
// in one held transaction, committed at the claim.
bool GameManager::UnlockChest(int index, ChestType type) {
    // Refuses when there is no chest manager, when the chest is not ready yet, or when
    // obtainedLoot still holds something unclaimed.
    if (!chestManager || !chestManager->IsChestReadyToUnlock(index) ||
        obtainedLoot != ChestLoot(0)) {
        return false;
    }
    // One claim commits every opening held since the last one.
    chestClaimHeld = PlayerPrefsManager::BeginChestClaim() || chestClaimHeld;
    // The loot has to be read before RemoveChestFromList frees the slot it comes from.
    obtainedLoot = chestManager->GetChestLoot(index);
    if (gameUIManager) {
        gameUIManager->DisplayChestRewardPanel(obtainedLoot, type);
    }
    chestManager->RemoveChestFromList(index);
    return true;
}

void GameManager::GrantRewards() {
    PlayerPrefsManager::UpdateCoins(obtainedLoot.coins);
    PlayerPrefsManager::UpdateGems(obtainedLoot.gems);
    for (int i = 0; i < PowerupCount; ++i) {
        const int count = obtainedLoot.powerupCount[static_cast<std::size_t>(i)];
        if (count > 0) {
            PlayerPrefsManager::UpdatePowerup(static_cast<Powerup>(i), count);
        }
    }
    // Back to zero, which lets UnlockChest open the next chest and leaves a repeated call with
    // nothing to credit.
    obtainedLoot = ChestLoot(0);
    // The commit follows all the credits above, so they belong to the same transaction as the
    // freed slot.
    if (chestClaimHeld) {
        chestClaimHeld = false;
        PlayerPrefsManager::CommitChestClaim();
    }
}

// Type and unlock time are stored under the same slot index, and GetChestType and
// GetChestUnlockTime read them back by it.
void GameManager::SetUnlockingChestData(int index, ChestType type, const DateTime& unlockTime) {
    PlayerPrefsManager::SetChestTypeAtIndex(type, index);
    PlayerPrefsManager::SetChestUnlockTimeAtIndex(unlockTime, index);
}

ChestType GameManager::GetChestType(int index) const {
    return PlayerPrefsManager::GetChestTypeAtIndex(index);
}

DateTime GameManager::GetChestUnlockTime(int index) const {
    return PlayerPrefsManager::GetChestUnlockTimeAtIndex(index);
}

// Answers from the mirror, which ChestCountUpdateListener keeps current; a value outside the enum
// counts as none.
int GameManager::GetChestInventory(ChestType type) const {
    return IsChestType(type) ? chestsCount[Slot(type)] : 0;
}

bool GameManager::GetChestSlotAvailability() const {
    return chestManager && chestManager->slotAvailable();
}

// Returns a copy, so the caller may change it freely; an empty vector means there is no chest
// manager.
std::vector<float> GameManager::GetChestDropChanceArray() const {
    if (!chestManager) {
        return {};
    }
    const auto& chances = chestManager->GetChestDropChanceArray();
    return {chances.begin(), chances.end()};
}

bool GameManager::IsChestTimeWaiting() const {
    return chestManager && chestManager->IsWaitingForTime();
}

// Points into the chest manager's own array, so it must not be kept longer than the manager lives;
// null when there is none.
const std::array<Chest, 4>* GameManager::GetInProgressChestArray() const {
    return chestManager ? &chestManager->GetChestArray() : nullptr;
}

int GameManager::GetPowerupCount(Powerup powerup) const {
    return IsPowerup(powerup) ? powerups[Slot(powerup)] : 0;
}

// An unknown powerup reads as locked, just as GetPowerupCount reports zero for it.
bool GameManager::GetPowerupState(Powerup powerup) const {
    return IsPowerup(powerup) && powerupsStates[Slot(powerup)];
}

/*
 * Declares the hub that the scene's managers plug into. Managers arrive through the registration
 * setters, are held as Refs and leave again as plain pointers or behind forwarding calls, so scene
 * objects need to know only this class. Player values flow the other way: update listeners feed
 * the cached fields, the getters read those fields, and the static events carry changes on to the
 * interface. Startup and level start are routines, and the status getters near the end expose how
 * far they have come.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/board/ColorName.h"
#include "game/board/ColorsConfig.h"
#include "game/board/LevelConfig.h"
#include "game/flow/ChestLoot.h"
#include "game/flow/ChestType.h"
#include "game/flow/Powerup.h"
#include "game/flow/Singleton.h"
#include "game/flow/TutorialMode.h"
#include "game/persistence/DateTime.h"

namespace engine {
class Transform;
}
// Names are enough here because this header uses these types only through pointers, references and
// Ref. Even GetInProgressChestArray returns just a pointer to an array of Chest; code that indexes
// it must include the full Chest definition.
class ChestManager;
class Chest;
class GameUIManager;
class LevelController;
class LevelNode;
class LevelScroller;
class LightController;
class Person;
class PlayerInputHandler;
class TutorialController;
class VirtualCameraController;
class WaitingLine;

// The central game object: it lives for the whole run, waits for the scene's managers to
// register, starts, ends and reloads levels, mirrors the player's economy from the progress
// store, and is the switchboard through which the scene's objects reach each other.
class GameManager : public engine::Behaviour, public Singleton<GameManager> {
public:
    // Singleton reads this name: Instance() calls an object it has to create
    // "GameManager_Singleton", and the duplicate error prints it.
    static constexpr std::string_view TypeName = "GameManager";

    // The events are static, so a handler can connect without calling Instance(), which would
    // create a game object if the scene had none.
    static engine::Event<int> OnCoinsChanged;
    static engine::Event<int> OnGemsChanged;
    static engine::Event<int> OnHeartsChanged;
    static engine::Event<int> OnLevelNumberChanged;
    static engine::Event<bool> OnSoundStateUpdate;
    static engine::Event<bool> OnHapticsStateUpdate;
    static engine::Event<bool> OnColorBlindMarkersUpdate;
    static engine::Event<Powerup, int> OnPowerupQuantityUpdate;
    static engine::Event<Powerup, bool> OnPowerupStateUpdate;
    static engine::Event<ChestType, int> OnChestQuantityUpdate;

    // Set by the interface when the player earns the multiplied win reward with an ad.
    static bool watchedRewarded;

    // Taken by value and moved into place, so a temporary is not copied and a caller's own config
    // stays untouched.
    void SetColorsConfig(ColorsConfig config) { colorConfigSO = std::move(config); }

    // Registration, each called by the named manager on its first frame.
    void SetLevelControllerUp(LevelController* controller);
    void SetLevelScrollerUp(LevelScroller* scroller);
    void SetGameUIManagerUp(GameUIManager* manager);
    void SetVirtualCameraControllerUp(VirtualCameraController* controller);
    void SetInputHandlerUp(PlayerInputHandler* handler);
    void SetWaitingLineUp(WaitingLine* line);
    void SetLightManagerUp(LightController* controller);
    void SetChestManagerUp(ChestManager* manager);
    void SetTutorialControllerUp(TutorialController* controller);

    // Level flow.
    void InitializeLevel();
    void LevelWinListener();
    void LevelLostListener();
    void LevelSelectionListener(int levelNumber);
    void SetReloadLevelFlag(bool value);
    void ReloadScene(bool hasWon);
    // Either flag is enough: with reloadLevelFlag false and firstLevelFlag true the result is
    // true. Clearing one therefore does not bring the menu back while the other is still set.
    bool GetSkipMenuFlag() const { return reloadLevelFlag || firstLevelFlag; }
    bool GetInputStatus() const { return processInput; }
    // Only stores the switch. Code that handles input has to ask GetInputStatus for it to have an
    // effect.
    void SetInput(bool value) { processInput = value; }
    int GetLevelCount() const;
    int GetMaxLevelIndex() const;

    // Forwarders to the scene's managers.
    engine::Color GetColor(ColorName name) const;
    // The running game's colour of a figure or car; black while there is no game object (asking
    // never makes one).
    static engine::Color ColorOf(ColorName name);
    engine::Vector3 GetActiveVehicleWorldPosition() const;
    engine::Vector3 GetWaitingLinePosition() const;
    // The reference is mutable, so what a caller adds or removes changes the list itself. The
    // fallback member exists so that there is still a real vector to refer to.
    std::vector<engine::Ref<Person>>& GetTutorialPersons();
    bool IsConnectedToBorder(int row, int col);
    engine::Transform* GetLevelCameraTransform() const;
    engine::Transform* GetLevelCamTransform() const;
    void CenterOnSelectedNode(const LevelNode& node);
    void UpdateLevelCameraPosition(float displacement, float lowerLimit, float upperLimit);
    void UpdateCanvasPeopleCorners(const std::array<engine::Vector2, 4>& corners);
    float GetYScaleFactor() const;
    bool IsLevelTutorialCompleted(TutorialMode mode) const;
    // The two overloads are told apart by enum type alone. Both are enum classes, so a bare number
    // fits neither, and Powerup::Slots cannot pass for TutorialMode::Level01 although both have
    // the value 1.
    void SetTutorialComplete(Powerup powerup);
    void SetTutorialComplete(TutorialMode mode);
    void CheckForTutorial(Powerup powerup);
    void StartLevelTutorial(TutorialMode mode);

    // Economy: mirrors of the store, re-announced through the events above.
    void SyncValues();
    void CoinsUpdateListener(int value);
    void GemsUpdateListener(int value);
    void HeartsUpdateListener(int value);
    void LevelNumberUpdateListener(int value);
    void SoundUpdateListener(bool value);
    void HapticsUpdateListener(bool value);
    void ColorBlindMarkersUpdateListener(bool value);
    void PowerupUpdateListener(Powerup powerup, int stock);
    void PowerupStateUpdateListener(Powerup powerup, bool unlocked);
    void ChestCountUpdateListener(ChestType type, int count);

    // Takes a change, whereas CoinsUpdateListener takes a value; do not swap the two arguments.
    void UpdateCoins(int delta);
    // Compares with the cached coins and spends nothing. An exact balance is enough: with 100
    // coins a cost of 100 passes and 101 fails. While coinsCount still has its initial 0, a
    // positive cost fails.
    bool CheckBalance(int cost) const { return coinsCount >= cost; }
    void UpdateSound(bool value);
    void UpdateHaptics(bool value);
    void UpdateColorBlindMarkers(bool value);
    bool GetSoundState() const { return soundState; }

    void PowerUpSelected(Powerup powerup);
    void PurchasePowerup(Powerup powerup);
    void ShowRewardedPowerup(Powerup powerup);
    void DecrementPowerup(Powerup powerup, int count);
    void IncrementPowerup(Powerup powerup, int count);
    bool IsPowerupAvailable(Powerup powerup) const;
    void UnlockPowerup(Powerup powerup);
    void AddLevelLostSlots();
    void ResetInputRaycastLayer();

    // Chests.
    ChestType RollForChest();
    bool RollProbability(float p) const;
    void AddChestToSlot(ChestType type);
    bool UnlockChest(int index, ChestType type);
    void GrantRewards();
    void SetUnlockingChestData(int index, ChestType type, const DateTime& unlockTime);
    ChestType GetChestType(int index) const;
    // Throws StoredValueError when the stored time cannot be read back.
    DateTime GetChestUnlockTime(int index) const;
    // Returns the live array, not a copy, so later changes to the counts show through a reference
    // the caller keeps. Copy it to compare before and after.
    const std::array<int, ChestTypeCount>& GetChestsInventory() const { return chestsCount; }
    int GetChestInventory(ChestType type) const;
    bool GetChestSlotAvailability() const;
    std::vector<float> GetChestDropChanceArray() const;
    // The four slots, or none without a chest manager.
    const std::array<Chest, 4>* GetInProgressChestArray() const;
    // True while the chest slots wait for the time service.
    bool IsChestTimeWaiting() const;
    ChestManager* GetChestManager() const { return chestManager.get(); }

    // Read-only views for the interface, tests and QA.
    LevelController* GetLevelController() const { return levelController.get(); }
    // Like the other pointer getters here, this gives what the Ref holds at that moment: null
    // before registration and once the manager is destroyed. Test the result, and ask again
    // instead of keeping the pointer.
    LevelScroller* GetLevelScroller() const { return levelScroller.get(); }
    GameUIManager* GetGameUIManager() const { return gameUIManager.get(); }
    VirtualCameraController* GetVirtualCameraController() const {
        return virtualCameraController.get();
    }
    PlayerInputHandler* GetPlayerInputHandler() const { return playerInputHandler.get(); }
    WaitingLine* GetWaitingLine() const { return waitingLine.get(); }
    LightController* GetLightController() const { return lightController.get(); }
    TutorialController* GetTutorialController() const { return tutorialController.get(); }
    const LevelConfig& GetCurrentLevelConfig() const { return currentLevelConfig; }
    // This index and the unlocked one both start at 0, so a 0 alone does not show that a level has
    // been chosen.
    int GetCurrentLevelIndex() const { return currentLevelIndex; }
    int GetUnlockedLevelIndex() const { return unlockedLevelIndex; }
    bool GetReloadLevelFlag() const { return reloadLevelFlag; }
    bool GetFirstLevelFlag() const { return firstLevelFlag; }
    int GetCoins() const { return coinsCount; }
    int GetGems() const { return gemsCount; }
    int GetHearts() const { return heartCount; }
    int GetLevelNumber() const { return levelNumber; }
    bool GetHapticsState() const { return hapticsState; }
    bool GetColorBlindMarkers() const { return colorBlindMarkers; }
    int GetPowerupCount(Powerup powerup) const;
    bool GetPowerupState(Powerup powerup) const;
    const ChestLoot& GetObtainedLoot() const { return obtainedLoot; }
    bool HasCompletedInitialization() const { return hasCompletedInitialization; }
    // Answered by the handle, so the startup routine's handle must be kept in lockRoutine for this
    // to be true while it runs.
    bool IsStartupWaitRunning() const { return lockRoutine.Running(); }
    // The four checks from here read plain flags, not the Refs. A flag does not drop by itself
    // when its manager is destroyed, while the matching pointer getter then returns null.
    bool IsLevelControllerUp() const { return levelControllerUp; }
    bool IsLevelScrollerUp() const { return levelScrollerUp; }
    bool IsGameUIManagerUp() const { return gameUIManagerUp; }
    bool IsVirtualCameraControllerUp() const { return virtualCameraControllerUp; }

protected:
    // Singleton does not call its own HandleOnAwake; the derived class has to. A false result
    // means another GameManager already holds the instance and keeps it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // HandleOnDestroy clears the shared instance only when it is the object passed in, so a
    // duplicate that goes away leaves the first one in place.
    void OnDestroy() override;

private:
    engine::Routine StartupWait();
    engine::Routine LevelStart();
    void StartStartupWait();
    // Const, so it can only return its choice; storing it in currentLevelIndex is up to the
    // caller.
    int ChooseLevelIndex() const;

    ColorsConfig colorConfigSO;
    engine::RoutineHandle lockRoutine;
    // Refs instead of raw pointers, so a manager that is destroyed reads as absent and leaves no
    // dangling pointer behind.
    engine::Ref<LevelController> levelController;
    engine::Ref<LevelScroller> levelScroller;
    engine::Ref<GameUIManager> gameUIManager;
    engine::Ref<VirtualCameraController> virtualCameraController;
    engine::Ref<PlayerInputHandler> playerInputHandler;
    engine::Ref<WaitingLine> waitingLine;
    engine::Ref<LightController> lightController;
    engine::Ref<ChestManager> chestManager;
    // This game object began the held writes of an opened chest, to be committed at the claim.
    bool chestClaimHeld = false;
    engine::Ref<TutorialController> tutorialController;
    LevelConfig currentLevelConfig;
    int currentLevelIndex = 0;
    int unlockedLevelIndex = 0;
    bool reloadLevelFlag = false;
    bool firstLevelFlag = false;
    int coinsCount = 0;
    int gemsCount = 0;
    int heartCount = 0;
    int levelNumber = 0;
    bool soundState = false;
    bool hapticsState = false;
    bool colorBlindMarkers = false;
    // Sized so that each powerup's value is a valid index: Pass 0, Slots 1, Swap 2. A fourth
    // powerup needs PowerupCount raised to 4, or its index would lie past the end of this array
    // and the next.
    std::array<int, PowerupCount> powerups{};
    std::array<bool, PowerupCount> powerupsStates{};
    std::array<int, ChestTypeCount> chestsCount{};
    ChestLoot obtainedLoot;
    bool hasCompletedInitialization = false;
    // Four of the nine registered managers have such a flag; the input handler, waiting line,
    // light controller, chest manager and tutorial controller have none.
    bool levelControllerUp = false;
    bool levelScrollerUp = false;
    bool gameUIManagerUp = false;
    bool virtualCameraControllerUp = false;
    // The only flag here that starts true, so input is on without a first call to SetInput.
    bool processInput = true;

    // Handed out when no level controller holds the tutorial's list.
    std::vector<engine::Ref<Person>> noTutorialPersons;
    // Members are destroyed in reverse order of declaration, so the connections, being last, go
    // before the fields above. Keep them last.
    std::vector<engine::ScopedConnection> connections;
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/flow/ChestType.h"
#include "game/flow/Powerup.h"
#include "game/flow/SkinType.h"
#include "game/flow/TutorialMode.h"
#include "game/persistence/DateTime.h"

// The player's progress and settings in the installed preference store. Every setter returns
// whether the value was stored; a notification follows only a stored change. Main thread only.
class PlayerPrefsManager {
public:
    static engine::Event<std::int32_t> OnUpdateLevelNumber;
    static engine::Event<std::int32_t> OnUpdateCoins;
    static engine::Event<std::int32_t> OnUpdateGems;
    static engine::Event<std::int32_t> OnUpdateHearts;
    static engine::Event<bool> OnUpdateSoundState;
    static engine::Event<bool> OnUpdateHapticsState;
    static engine::Event<bool> OnUpdateColorBlindMarkers;
    static engine::Event<Powerup, std::int32_t> OnUpdatePowerup;
    static engine::Event<Powerup, bool> OnUpdatePowerupState;
    static engine::Event<ChestType, std::int32_t> OnUpdateChestCount;

    // The names of the enumerations' values, in declaration order.
    static const std::vector<std::string>& PowerupKeys();
    static const std::vector<std::string>& LevelTutorialKeys();
    static const std::vector<std::string>& ChestTypes();

    // Seeds every missing progress key; false when a seed could not be stored. A key whose
    // presence cannot be read is left alone, so a passing read failure never resets progress.
    static bool InitializePrefs();

    // A won level's reward and its progress are made at different moments but kept together:
    // every change from BeginLevelOutcome to CommitLevelOutcome is committed in one
    // transaction, so a killed process keeps the win with all it paid, or none of it.
    // Notifications still follow each change as it is made.
    static bool BeginLevelOutcome();
    // True when nothing was open.
    static bool CommitLevelOutcome();
    // An opened chest leaves its slot and its loot is credited at different moments: the same
    // kind of transaction keeps both or neither. False when nothing new was opened (one is
    // already open, or none can be held).
    static bool BeginChestClaim();
    static bool CommitChestClaim();

    static bool SetLevelIndex(std::int32_t index);
    static std::int32_t GetLevelIndex();
    static bool IncrementLevelNumber(std::int32_t value);
    static std::int32_t GetLevelNumber();
    static bool SetReloadFlag(bool value);
    static bool GetReloadFlag();
    static bool SetReloadLevelIndex(std::int32_t index);
    static std::int32_t GetReloadLevelIndex();
    // Stores the one-based level number under "SelectedLevelNumber".
    static bool SetSelectedLevelIndex(std::int32_t index);
    static std::int32_t GetSelectedLevelNumber();
    static bool SetSelectedFlag(bool value);
    static bool GetSelectionFlag();
    static bool SetMaxHitFlag(bool value);
    static bool GetMaxHitFlag();

    // Signed changes. Coins refuse a negative result; no balance may leave the 32-bit range.
    // A balance, stock, chest count or level position stored below 0 reads as 0 (with a
    // warning), as the getters' answer and as the base of a change.
    static bool UpdateCoins(std::int32_t value);
    static bool UpdateGems(std::int32_t value);
    static bool UpdateHearts(std::int32_t value);
    static std::int32_t GetCoins();
    static std::int32_t GetGems();
    static std::int32_t GetHearts();

    static bool SetSoundState(bool value);
    static bool SetHapticsState(bool value);
    static bool GetSoundState();
    static bool GetHapticsState();
    // A shape per colour on passengers and cars. Not seeded: off until the player turns it on.
    static bool SetColorBlindMarkers(bool value);
    static bool GetColorBlindMarkers();
    // The share of the screen's resolution the scene is drawn at (the interface stays sharp),
    // MinRenderScale to 1; 1 until the player lowers it. A stored value that is no such share
    // (an edited or damaged store) reads as 1, with a warning; a refused one is not stored.
    static constexpr float MinRenderScale = 0.25f;
    static bool SetRenderScale(float scale);
    static float GetRenderScale();

    static bool SetSkinUnlockedState(SkinType skinType, bool unlocked);
    static bool GetSkinUnlockedState(SkinType skinType);
    static bool EquipSkin(SkinType skinType);
    static SkinType GetEquippedSkin();

    static bool UpdatePowerup(Powerup powerup, std::int32_t change);
    static std::int32_t GetPowerupCount(Powerup powerup);
    static bool SetPowerupState(Powerup powerup, bool isUnlocked);
    static bool GetPowerupState(Powerup powerup);
    static bool SetPowerupTutorialState(Powerup powerup, bool isCompleted);
    static bool GetPowerupTutorialStatus(Powerup powerup);
    static bool SetLevelTutorialStatus(TutorialMode mode, bool isCompleted);
    static bool GetLevelTutorialStatus(TutorialMode mode);

    static bool UpdateChestInventory(ChestType type, std::int32_t change);
    static std::int32_t GetChestInventory(ChestType type);
    static bool SetChestTypeAtIndex(ChestType type, std::int32_t index);
    static ChestType GetChestTypeAtIndex(std::int32_t index);
    static bool SetChestUnlockTimeAtIndex(const DateTime& time, std::int32_t index);
    // The largest date-time for an invalid index. Throws StoredValueError when the stored text
    // cannot be read, decrypted or parsed.
    static DateTime GetChestUnlockTimeAtIndex(std::int32_t index);
};

#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/flow/AppConstants.h"
#include "game/flow/ChestLoot.h"
#include "game/flow/ChestType.h"
#include "game/meta/Chest.h"
#include "game/meta/ChestConfig.h"
#include "game/meta/ChestState.h"
#include "game/persistence/DateTime.h"

// The four unlocking slots. A placed chest unlocks by itself at a moment on the chest clock, so
// it keeps counting while the game is closed; the slots are stored and rebuilt at start, and a
// poll every half second notices the chests whose moment has come. Slots are restored only once
// the chest clock has settled (the time service answered or failed), so a moved device clock
// cannot unlock a chest before the service's time arrives; meanwhile nothing can be placed.
class ChestManager : public engine::Behaviour {
public:
    static constexpr int SlotCount = AppConstants::UnlockChestSlots;

    static engine::Event<ChestState, int> OnChestStateChange;
    static engine::Event<ChestType, const Chest&, int> OnChestAdded;
    static engine::Event<int> OnChestRemoved;
    // The stored slots are in place.
    static engine::Event<> OnChestsRestored;
    // True while an add is under way, so an add from a listener of that add is refused.
    static inline bool addLock = false;

    void SetConfig(ChestConfig config) { chestConfig = std::move(config); }
    const ChestConfig& GetConfig() const { return chestConfig; }

    // Into the first free slot, counting from now.
    bool AddChestToUnlock(ChestType type);
    // Rebuilds a stored slot at start; nothing is stored and no add is announced.
    bool AddChestToUnlock(ChestType type, int index, const DateTime& unlockTime);
    int GetAvailableIndex() const;
    void UpdateChestsTime();
    void CheckForExistingChests();
    static float GetTotalSeconds(DateTime::TickSpan span);
    bool IsChestReadyToUnlock(int index) const;
    ChestLoot GetChestLoot(int index);
    void RemoveChestFromList(int index);
    void CalculateReward(const Chest& chest);
    const std::array<Chest, SlotCount>& GetChestArray() const { return inProgressChests; }
    const std::array<float, ChestTypeCount>& GetChestDropChanceArray() const {
        return chestConfig.chestsDropChance;
    }
    int GetActiveChests() const { return activeChests; }
    bool slotAvailable() const { return restored && activeChests < SlotCount; }
    // True until the chest clock has settled and the stored slots are restored.
    bool IsWaitingForTime() const { return !restored; }

protected:
    void Start() override;

private:
    bool IsSlot(int index) const { return index >= 0 && index < SlotCount; }
    // The stored unlock moment of a slot on the chest clock, or none when it cannot be read.
    std::optional<DateTime> StoredUnlockTime(int index) const;
    void RestoreAndPoll();

    ChestConfig chestConfig;
    std::array<Chest, SlotCount> inProgressChests{};
    int activeChests = 0;
    bool restored = false;
    engine::ScopedConnection settledConnection;
};

#pragma once

#include <vector>

#include "game/flow/ChestLoot.h"
#include "game/flow/ChestType.h"
#include "game/meta/ChestReward.h"
#include "game/meta/ChestState.h"
#include "game/persistence/DateTime.h"

// One chest: its kind, its unlock moment on the chest clock, the seconds left and its kind's
// whole unlock time. A free slot holds an Empty chest that unlocks never.
class Chest {
public:
    Chest() = default;
    // Unlocked when the moment has come on the chest clock, else Locked.
    Chest(DateTime unlockDateTime, ChestType chestType, float remainingSeconds,
          float unlockDuration);

    ChestType GetChestType() const { return chestType; }
    float GetRemainingSeconds() const { return remainingTime; }
    ChestState GetChestState() const { return state; }
    const DateTime& GetUnlockDateTime() const { return unlockDateTime; }
    float UnlockDuration() const { return unlockDuration; }
    const std::vector<ChestReward>& GetRewardList() const { return chestRewards; }
    void SetChestType(ChestType type) { chestType = type; }
    void SetRemainingSeconds(float seconds) { remainingTime = seconds < 0.0f ? 0.0f : seconds; }
    void SetChestState(ChestState value) { state = value; }
    void SetRewardList(std::vector<ChestReward> rewards) { chestRewards = std::move(rewards); }

    // Rolls each line of the table once; a powerup the player has not unlocked pays 50 coins.
    ChestLoot UnlockChest(const std::vector<ChestReward>& rewards);
    static bool RollProbability(float p);

private:
    ChestType chestType = ChestType::Empty;
    ChestState state = ChestState::Locked;
    float remainingTime = 0.0f;
    float unlockDuration = 0.0f;
    DateTime unlockDateTime = DateTime::MaxValue();
    std::vector<ChestReward> chestRewards;
};

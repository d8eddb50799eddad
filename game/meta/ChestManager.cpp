/*
 * Runs the chest slots: restores them from the game manager's stored data, counts them down on the
 * chest clock, and adds, opens and removes chests. Start waits until the clock is settled, since
 * the stored unlock moments mean nothing without it; RestoreAndPoll then fills the slots and opens
 * the way for new chests. From there a repeating poll recomputes the time left and announces
 * chests that become ready. Adding and removing write the slot back through the game manager, so
 * memory and stored data stay in step. To open a chest, take its loot first and remove it
 * afterwards, because removal clears the kind the loot depends on.
 */
#include "game/meta/ChestManager.h"

#include <sstream>

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/meta/WorldTimeAPI.h"
#include "game/persistence/StoredValueError.h"

using engine::Log;

// The events are static, so listeners can subscribe without holding a manager. Where a slot is
// concerned, its index is the last argument.
engine::Event<ChestState, int> ChestManager::OnChestStateChange;
engine::Event<ChestType, const Chest&, int> ChestManager::OnChestAdded;
engine::Event<int> ChestManager::OnChestRemoved;
engine::Event<> ChestManager::OnChestsRestored;

namespace {
DateTime ChestNow() {
    return WorldTimeAPI::Instance()->GetUtcNow();
}

// Clears the lock however the add ends.
struct AddLockScope {
    AddLockScope() { ChestManager::addLock = true; }
    ~AddLockScope() { ChestManager::addLock = false; }
};
}  // namespace

void ChestManager::Start() {
    if (GameManager* game = GameManager::Existing()) {
        game->SetChestManagerUp(this);
    }
    WorldTimeAPI* clock = WorldTimeAPI::Instance();
    if (clock->IsTimeSettled()) {
        RestoreAndPoll();
        return;
    }
    // The service's answer (or the client's timeout) comes within seconds.
    settledConnection = WorldTimeAPI::OnTimeSettled.Subscribe(Watch(), [this] {
        // Disconnecting first makes this a one-time step; a second run would start another poll
        // and restore again.
        settledConnection.Disconnect();
        RestoreAndPoll();
    });
}

void ChestManager::RestoreAndPoll() {
    InvokeRepeating(
        0.0f, AppConstants::ChestTimePollDelay, [this] { UpdateChestsTime(); },
        engine::TimeKind::Real);
    // The slots must be filled before restored is set, and restored must be set before the event,
    // so that a listener may place a new chest at once.
    CheckForExistingChests();
    restored = true;
    OnChestsRestored.Raise();
}

float ChestManager::GetTotalSeconds(DateTime::TickSpan span) {
    if (span.count() <= 0) {
        return 0.0f;
    }
    // Dividing as doubles keeps the fraction of a second that whole-number division would drop;
    // the result is narrowed to float only at the end.
    return static_cast<float>(static_cast<double>(span.count()) /
                              static_cast<double>(DateTime::TicksPerSecond));
}

// Gives the lowest free slot, or -1 when all are taken. A slot is free when its kind is Empty,
// whatever its state says.
int ChestManager::GetAvailableIndex() const {
    for (int i = 0; i < SlotCount; ++i) {
        if (inProgressChests[static_cast<std::size_t>(i)].GetChestType() == ChestType::Empty) {
            return i;
        }
    }
    return -1;
}

// Places a newly won chest in the first free slot. Returns false, changing nothing, when an add is
// already running, the kind is Empty, the slots are not restored yet or none is free.
bool ChestManager::AddChestToUnlock(ChestType type) {
    if (addLock || type == ChestType::Empty) {
        return false;
    }
    // Before the stored slots are back a free slot may be a taken one.
    if (!restored) {
        Log::Warning("Chests cannot be placed before the time is known");
        return false;
    }
    // Held until the return, so it also covers the event below: a listener that tries to add
    // another chest from inside it gets false. It must come after the addLock test, which would
    // otherwise refuse every add.
    AddLockScope lock;
    const int index = GetAvailableIndex();
    if (index == -1) {
        return false;
    }
    const float duration = chestConfig.GetChestDuration(type);
    const DateTime unlock = ChestNow().AddSeconds(duration);
    Chest& slot = inProgressChests[static_cast<std::size_t>(index)];
    // The whole duration is also the time left at the start. For a duration of 0 the constructor
    // gives Unlocked, but the next line puts it back to Unlocking, and the poll then makes it
    // ready and raises the state event.
    slot = Chest(unlock, type, duration, duration);
    // The timer starts at once; nothing else starts it.
    slot.SetChestState(ChestState::Unlocking);
    if (GameManager* game = GameManager::Existing()) {
        // The slot is stored and counted before listeners hear of it, so they find the new chest
        // already in place.
        game->SetUnlockingChestData(index, type, unlock);
    }
    activeChests += 1;
    OnChestAdded.Raise(type, slot, index);
    return true;
}

// Puts a stored chest back into its own slot. It does not test restored, because it runs while the
// restore is still going on; it also neither writes to the game manager nor raises OnChestAdded,
// as the chest is not new.
bool ChestManager::AddChestToUnlock(ChestType type, int index, const DateTime& unlockTime) {
    if (addLock || !IsSlot(index) || type == ChestType::Empty ||
        inProgressChests[static_cast<std::size_t>(index)].GetChestType() != ChestType::Empty) {
        return false;
    }
    AddLockScope lock;
    const float duration = chestConfig.GetChestDuration(type);
    const DateTime::TickSpan span = unlockTime - ChestNow();
    Chest& slot = inProgressChests[static_cast<std::size_t>(index)];
    slot = Chest(unlockTime, type, GetTotalSeconds(span), duration);
    activeChests += 1;
    // The constructor read the clock a second time, so the state is set again from the one span
    // that also gave the time left. A chest that came due while the game was closed is announced
    // here; the poll skips chests already Unlocked.
    if (span.count() <= 0) {
        slot.SetChestState(ChestState::Unlocked);
        OnChestStateChange.Raise(ChestState::Unlocked, index);
    } else {
        slot.SetChestState(ChestState::Unlocking);
    }
    return true;
}

// Empty means the moment could not be had, either for lack of a game manager or because the stored
// value is unreadable. The caller then picks a new moment.
std::optional<DateTime> ChestManager::StoredUnlockTime(int index) const {
    GameManager* game = GameManager::Existing();
    if (!game) {
        return std::nullopt;
    }
    try {
        const DateTime stored = game->GetChestUnlockTime(index);
        // A stored UTC moment reads back as the device's local time; the chest clock is UTC.
        return stored.Kind() == DateTimeKind::Local ? stored.ToUniversalTime() : stored;
    } catch (const StoredValueError& error) {
        Log::Error("Chest slot " + std::to_string(index) +
                   ": the stored unlock time cannot be read (" + error.what() +
                   "); its chest starts unlocking again");
        return std::nullopt;
    }
}

void ChestManager::CheckForExistingChests() {
    GameManager* game = GameManager::Existing();
    if (!game) {
        return;
    }
    for (int i = 0; i < SlotCount; ++i) {
        const ChestType type = game->GetChestType(i);
        if (type == ChestType::Empty) {
            continue;
        }
        std::optional<DateTime> unlock = StoredUnlockTime(i);
        if (!unlock) {
            // The kind is known, only its moment is lost: the chest stays and counts afresh.
            unlock = ChestNow().AddSeconds(chestConfig.GetChestDuration(type));
            // Written back at once; otherwise the next start would find the same unreadable value
            // and begin the count again.
            game->SetUnlockingChestData(i, type, *unlock);
        }
        // No chest waits longer than its kind's whole time: a moment further ahead is damaged
        // data or a device clock set back, and the chest counts from now instead.
        const DateTime latest = ChestNow().AddSeconds(chestConfig.GetChestDuration(type));
        // For a kind that takes 3 hours, a moment 2 hours ahead is kept, while one 5 hours ahead
        // is cut to 3 hours from now and stored.
        if (*unlock > latest) {
            Log::Warning("Chest slot " + std::to_string(i) +
                         ": the stored unlock time lies beyond the chest's whole unlock time; "
                         "it counts from now");
            unlock = latest;
            game->SetUnlockingChestData(i, type, *unlock);
        }
        AddChestToUnlock(type, i, *unlock);
    }
}

void ChestManager::UpdateChestsTime() {
    // One reading of the clock serves every slot in this pass.
    const DateTime now = ChestNow();
    for (int i = 0; i < SlotCount; ++i) {
        Chest& slot = inProgressChests[static_cast<std::size_t>(i)];
        if (slot.GetChestType() == ChestType::Empty) {
            continue;
        }
        // The time left is worked out from the unlock moment on each pass rather than counted
        // down, so late or skipped polls add no error.
        const DateTime::TickSpan span = slot.GetUnlockDateTime() - now;
        slot.SetRemainingSeconds(GetTotalSeconds(span));
        // The state test makes the event fire once per chest, not on every poll after it is due.
        if (span.count() <= 0 && slot.GetChestState() != ChestState::Unlocked) {
            slot.SetChestState(ChestState::Unlocked);
            OnChestStateChange.Raise(ChestState::Unlocked, i);
            Log::Info("Chest ready to open: " + ChestTypeName(slot.GetChestType()));
        }
    }
}

bool ChestManager::IsChestReadyToUnlock(int index) const {
    if (!IsSlot(index)) {
        Log::Error("ChestManager: Index out of bound for the inProgressChests");
        return false;
    }
    // A free slot holds a default chest, which is Locked, so it counts as not ready.
    return inProgressChests[static_cast<std::size_t>(index)].GetChestState() ==
           ChestState::Unlocked;
}

// Rolls the loot afresh on each call and leaves the chest in its slot; freeing the slot is up to
// RemoveChestFromList.
ChestLoot ChestManager::GetChestLoot(int index) {
    if (!IsChestReadyToUnlock(index)) {
        return ChestLoot(0);
    }
    Chest& slot = inProgressChests[static_cast<std::size_t>(index)];
    return slot.UnlockChest(chestConfig.GetRewards(slot.GetChestType()));
}

void ChestManager::RemoveChestFromList(int index) {
    if (!IsSlot(index)) {
        Log::Error("ChestManager: Index out of bound for the inProgressChests");
        return;
    }
    Chest& slot = inProgressChests[static_cast<std::size_t>(index)];
    // Leaving here on a free slot keeps activeChests from being lowered twice for one chest and
    // raises no second removal event.
    if (slot.GetChestType() == ChestType::Empty) {
        return;
    }
    slot = Chest();
    activeChests -= 1;
    if (GameManager* game = GameManager::Existing()) {
        // Empty with MaxValue matches a default Chest, so the stored slot says the same as the one
        // in memory and the next restore passes over it.
        game->SetUnlockingChestData(index, ChestType::Empty, DateTime::MaxValue());
    }
    OnChestRemoved.Raise(index);
}

// Writes a trial roll to the log and pays nothing out. It works on a copy because UnlockChest also
// stores the reward list in the chest it is called on.
void ChestManager::CalculateReward(const Chest& chest) {
    Chest copy = chest;
    const ChestLoot loot = copy.UnlockChest(chestConfig.GetRewards(chest.GetChestType()));
    std::ostringstream report;
    const std::string rule(56, '-');
    report << rule << "\n";
    report << "Reward Obtained; Type - " << ChestTypeName(chest.GetChestType()) << "\n";
    report << "Coins: " << loot.coins << "\n";
    for (int p = 0; p < PowerupCount; ++p) {
        report << PowerupName(static_cast<Powerup>(p)) << ": "
               << loot.powerupCount[static_cast<std::size_t>(p)] << "\n";
    }
    report << rule;
    Log::Info(report.str());
}

/*
 * Builds the chest part of the QA snapshot from the game's data and from what the interface shows.
 * Take reads the inventory, flags and pending loot from GameManager, has Slots and Loot shape the
 * nested parts, and then adds the interface's view where one exists. Without a GameUIManager or a
 * chest screen the matching keys are left out rather than set to null, so a reader must allow for
 * their absence.
 */
#include "game/qa/ChestsSnapshot.h"

#include "game/flow/GameManager.h"
#include "game/meta/ChestManager.h"
#include "game/meta/WorldTimeAPI.h"
#include "game/ui/ChestUIController.h"
#include "game/ui/GameUIManager.h"

using nlohmann::json;

namespace {

const char* RewardName(RewardType type) {
    switch (type) {
        case RewardType::BasicCurrency:
            return "BasicCurrency";
        case RewardType::Powerup:
            return "Powerup";
        case RewardType::Gems:
            return "Gems";
        case RewardType::Empty:
            break;
    }
    return "Empty";
}

json Loot(const ChestLoot& loot) {
    json powerups = json::object();
    for (int p = 0; p < PowerupCount; ++p) {
        powerups[PowerupName(static_cast<Powerup>(p))] =
            loot.powerupCount[static_cast<std::size_t>(p)];
    }
    return {{"coins", loot.coins}, {"gems", loot.gems}, {"powerups", powerups}};
}

// A null chest array gives an empty list. A null screen leaves out the face, timerText and fill
// keys of each slot.
json Slots(const GameManager& game, const ChestUIController* screen) {
    json slots = json::array();
    const std::array<Chest, 4>* chests = game.GetInProgressChestArray();
    for (int i = 0; chests && i < ChestManager::SlotCount; ++i) {
        const Chest& chest = (*chests)[static_cast<std::size_t>(i)];
        json slot{{"kind", ChestTypeName(chest.GetChestType())}};
        if (chest.GetChestType() != ChestType::Empty) {
            // The unlock time minus the present time is a count of ticks, so dividing by the ticks
            // in a second gives seconds. A chest due in 90 seconds yields 90.0, and one due 5
            // seconds ago yields -5.0, which is written as 0 below.
            const double left =
                static_cast<double>(
                    (chest.GetUnlockDateTime() - WorldTimeAPI::Instance()->GetUtcNow()).count()) /
                static_cast<double>(DateTime::TicksPerSecond);
            slot["state"] = ChestStateName(chest.GetChestState());
            slot["remainingSeconds"] = left > 0.0 ? left : 0.0;
        } else {
            // An empty slot keeps both keys with null, so it can be told from a chest with 0
            // seconds left.
            slot["state"] = nullptr;
            slot["remainingSeconds"] = nullptr;
        }
        if (screen) {
            const ChestSlot& face = screen->GetSlot(i);
            slot["face"] = ChestSlotStateName(face.GetCurrentSlotState());
            // The countdown text is reported only while the face is in progress; in other states
            // it is null, whatever the label holds.
            slot["timerText"] = face.GetCurrentSlotState() == ChestSlotState::InProgress
                                    ? json(face.GetTimerText())
                                    : json(nullptr);
            slot["fill"] = face.GetFill();
        }
        slots.push_back(slot);
    }
    return slots;
}

}  // namespace

json ChestsSnapshot::Take(const GameManager& game) {
    const GameUIManager* ui = game.GetGameUIManager();
    const ChestUIController* screen = ui ? ui->GetChestScreen() : nullptr;
    json inventory = json::object();
    // Counting starts at 1 to leave out the chest type with value 0, here and for the buttons
    // below.
    for (int k = 1; k < ChestTypeCount; ++k) {
        const auto type = static_cast<ChestType>(k);
        inventory[ChestTypeName(type)] = game.GetChestInventory(type);
    }
    json chests{{"slots", Slots(game, screen)},
                {"inventory", inventory},
                {"slotAvailable", game.GetChestSlotAvailability()},
                {"waitingForTime", game.IsChestTimeWaiting()},
                {"pendingLoot", Loot(game.GetObtainedLoot())}};
    if (screen) {
        json buttons = json::object();
        for (int k = 1; k < ChestTypeCount; ++k) {
            const auto type = static_cast<ChestType>(k);
            buttons[ChestTypeName(type)] = screen->GetButton(type).GetShownQuantity();
        }
        chests["buttons"] = buttons;
    }
    if (ui) {
        const ChestPrompt& prompt = ui->GetChestPrompt();
        chests["prompt"] = {{"shown", prompt.IsShown()},
                            {"kind", ChestTypeName(prompt.GetShownType())},
                            {"claimShown", prompt.IsClaimShown()}};
        const ChestRewardPanel& panel = ui->GetRewardPanel();
        json cards = json::array();
        for (const RewardCard& card : panel.GetCards()) {
            json entry{{"type", RewardName(card.GetType())}, {"text", card.GetText()}};
            // The card's index is read as a Powerup for this type alone, so other cards have no
            // powerup key.
            if (card.GetType() == RewardType::Powerup) {
                entry["powerup"] = PowerupName(static_cast<Powerup>(card.GetIndex()));
            }
            cards.push_back(entry);
        }
        chests["rewardPanel"] = {{"shown", panel.IsShown()}, {"cards", cards}};
    }
    return chests;
}

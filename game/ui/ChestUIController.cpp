/*
 * Runs the chest page: it lays out the chest buttons and four slots, then keeps them in step with
 * the game's data. Events from the game and chest managers change single buttons and slots, while
 * SetupUI goes through all four slots and takes their faces from the manager's array. chestArray
 * is a borrowed pointer that doubles as the sign that the array has been found; until then Update
 * asks again each frame. SetupUI paints nothing before Build has run, because the hint and the
 * slots' elements come from there.
 */
#include "game/ui/ChestUIController.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/flow/GameManager.h"
#include "game/meta/ChestManager.h"
#include "game/ui/IconPainter.h"

using engine::Log;

namespace {
constexpr engine::Vector2 ButtonSize{290.0f, 300.0f};
constexpr engine::Vector2 SlotSize{440.0f, 380.0f};

constexpr const char* PlaceHint = "Tap a chest to start unlocking it";
// Shown while the time service is asked; the slots fill once it has answered.
constexpr const char* WaitingHint = "Checking the time, one moment...";

// Indices from events pass through here before they reach operator[], which on std::array does no
// range check of its own.
bool IsSlot(int index) {
    return index >= 0 && index < ChestUIController::SlotCount;
}
}  // namespace

void ChestUIController::Build(engine::UIElement& page) {
    hint = &IconPainter::Label(page, "Hint", PlaceHint, {0.0f, -370.0f}, {960.0f, 70.0f}, 44.0f,
                               engine::Color(0.45f, 0.4f, 0.33f));
    hint->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    auto& kinds = page.CreateChild("ChestButtons");
    kinds.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    kinds.SetAnchoredPosition({0.0f, -580.0f});
    // The loop starts at 1, so element 0 of chestButtons is left unbuilt. With a pitch of 290 + 30
    // = 320, kinds 1, 2 and 3 stand at x = -320, 0 and 320.
    for (int k = 1; k < ChestTypeCount; ++k) {
        chestButtons[static_cast<std::size_t>(k)].Build(
            kinds, Watch(), static_cast<ChestType>(k),
            {(static_cast<float>(k) - 2.0f) * (ButtonSize.x + 30.0f), 0.0f}, ButtonSize);
    }
    auto& slots = page.CreateChild("ChestSlots");
    slots.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    slots.SetAnchoredPosition({0.0f, -1160.0f});
    for (int i = 0; i < SlotCount; ++i) {
        // Even indices go left and odd ones right, with the first two on the upper row: index 0
        // lands at (-235, 205) and index 3 at (235, -205), which leaves 30 units between
        // neighbours.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (SlotSize.x * 0.5f + 15.0f);
        const float y = (i < 2 ? 1.0f : -1.0f) * (SlotSize.y * 0.5f + 15.0f);
        chestSlots[static_cast<std::size_t>(i)].Build(slots, Watch(), i, {x, y}, SlotSize);
    }
    built = true;
}

void ChestUIController::OnEnable() {
    quantityConnection = GameManager::OnChestQuantityUpdate.Subscribe(
        Watch(), [this](ChestType type, int count) { OnChestQuantityUpdateListener(type, count); });
    stateConnection = ChestManager::OnChestStateChange.Subscribe(
        Watch(), [this](ChestState state, int index) { OnChestStateUpdateListener(state, index); });
    addConnection = ChestManager::OnChestAdded.Subscribe(
        Watch(), [this](ChestType type, const Chest& chest, int index) {
            OnChestAddListner(type, chest, index);
        });
    removeConnection = ChestManager::OnChestRemoved.Subscribe(
        Watch(), [this](int index) { OnChestRemoveListener(index); });
    restoredConnection = ChestManager::OnChestsRestored.Subscribe(Watch(), [this] { SetupUI(); });
    // Count changes raised while the page was disabled went unheard, so the whole inventory is
    // read once after subscribing.
    if (GameManager* game = GameManager::Existing()) {
        const auto& inventory = game->GetChestsInventory();
        for (int k = 0; k < ChestTypeCount; ++k) {
            OnChestQuantityUpdateListener(static_cast<ChestType>(k),
                                          inventory[static_cast<std::size_t>(k)]);
        }
    }
    chestArray = nullptr;
    SetupUI();
}

void ChestUIController::OnDisable() {
    quantityConnection.Disconnect();
    stateConnection.Disconnect();
    addConnection.Disconnect();
    removeConnection.Disconnect();
    restoredConnection.Disconnect();
}

void ChestUIController::Update() {
    if (!chestArray) {
        SetupUI();
    }
}

void ChestUIController::OnChestQuantityUpdateListener(ChestType type, int quantity) {
    // Empty has no button, and the range check keeps a number outside the enum from indexing past
    // the array.
    if (type == ChestType::Empty || static_cast<int>(type) < 0 ||
        static_cast<int>(type) >= ChestTypeCount) {
        return;
    }
    chestButtons[static_cast<std::size_t>(type)].SetQuantity(quantity);
}

void ChestUIController::SetupUI() {
    GameManager* game = GameManager::Existing();
    chestArray = game ? game->GetInProgressChestArray() : nullptr;
    if (!chestArray || !built) {
        return;
    }
    // The text is chosen again on each pass, so the run triggered by OnChestsRestored can replace
    // the waiting text with the normal hint.
    hint->SetText(game->IsChestTimeWaiting() ? WaitingHint : PlaceHint);
    // Both sizes are fixed by their array types. The check matters when one of them is changed,
    // since the loop below uses one index for both arrays.
    if (chestArray->size() != chestSlots.size()) {
        Log::Error("UI Slots count and backend chest slots count do not match!");
        return;
    }
    for (int i = 0; i < SlotCount; ++i) {
        const Chest& chest = (*chestArray)[static_cast<std::size_t>(i)];
        ChestSlot& slot = chestSlots[static_cast<std::size_t>(i)];
        if (chest.GetChestType() == ChestType::Empty) {
            // A slot freed while the page was not following shows empty again.
            if (slot.GetCurrentSlotState() != ChestSlotState::Empty) {
                slot.ChangeState(ChestSlotState::Empty, nullptr, i);
            }
            continue;
        }
        slot.ChangeState(SlotStateFor(chest.GetChestState()), &chest, i);
    }
}

void ChestUIController::OnChestStateUpdateListener(ChestState state, int index) {
    Log::Info("chest state event recieved. State: " + ChestStateName(state) +
              ", Index: " + std::to_string(index));
    // The face follows the state carried by the event, but the chest itself is read from the
    // manager's array, so the event is dropped while that pointer is null.
    if (!IsSlot(index) || !chestArray) {
        return;
    }
    chestSlots[static_cast<std::size_t>(index)].ChangeState(
        SlotStateFor(state), &(*chestArray)[static_cast<std::size_t>(index)], index);
}

void ChestUIController::OnChestAddListner(ChestType /*type*/, const Chest& chest, int index) {
    if (!IsSlot(index)) {
        return;
    }
    ChestSlot& slot = chestSlots[static_cast<std::size_t>(index)];
    // A taken slot keeps its chest and the event is only logged; the slot has to be emptied before
    // an added chest can show there.
    if (slot.GetCurrentSlotState() != ChestSlotState::Empty) {
        Log::Warning("Error! A chest arleady exist on index: " + std::to_string(index));
        return;
    }
    slot.ChangeState(ChestSlotState::InProgress, &chest, index);
}

void ChestUIController::OnChestRemoveListener(int index) {
    if (!IsSlot(index)) {
        return;
    }
    chestSlots[static_cast<std::size_t>(index)].ChangeState(ChestSlotState::Empty, nullptr, index);
}

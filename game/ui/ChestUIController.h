#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/flow/ChestType.h"
#include "game/meta/Chest.h"
#include "game/meta/ChestState.h"
#include "game/ui/ChestButton.h"
#include "game/ui/ChestSlot.h"

namespace engine {
class Text;
class UIElement;
}  // namespace engine

// The chest page: a button per chest kind with the inventory's count, and four slots that
// mirror the chest manager's. It follows the manager's events and rebuilds the faces from its
// slots once it is there, so nothing missed before matters.
class ChestUIController : public engine::Behaviour {
public:
    static constexpr int SlotCount = 4;

    // Lays the page out in page; call once, before the first frame.
    void Build(engine::UIElement& page);

    void OnChestQuantityUpdateListener(ChestType type, int quantity);
    void OnChestStateUpdateListener(ChestState state, int index);
    void OnChestAddListner(ChestType type, const Chest& chest, int index);
    void OnChestRemoveListener(int index);
    void SetupUI();

    const ChestSlot& GetSlot(int index) const {
        return chestSlots[static_cast<std::size_t>(index)];
    }
    const ChestButton& GetButton(ChestType type) const {
        return chestButtons[static_cast<std::size_t>(type)];
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The chest manager registers on its first frame, which may come after this one's.
    void Update() override;

private:
    std::array<ChestButton, 4> chestButtons;
    std::array<ChestSlot, SlotCount> chestSlots;
    const std::array<Chest, 4>* chestArray = nullptr;
    engine::Text* hint = nullptr;
    bool built = false;
    engine::ScopedConnection quantityConnection;
    engine::ScopedConnection stateConnection;
    engine::ScopedConnection addConnection;
    engine::ScopedConnection removeConnection;
    engine::ScopedConnection restoredConnection;
};

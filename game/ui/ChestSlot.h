#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/core/TimerHandle.h"
#include "engine/math/Vector.h"
#include "game/flow/ChestType.h"
#include "game/meta/Chest.h"
#include "game/ui/ChestSlotState.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine

// One of the chest page's four slots: an empty face, a counting face with the chest, its
// countdown and a progress bar, and an unlocked face that invites a tap to open it.
class ChestSlot {
public:
    static constexpr float RefreshSeconds = 0.5f;
    static constexpr float MinimumFill = 0.23f;

    // "01:00:00" below a day, "01d01h01m01s" from a day on; whole seconds, never below 0.
    static std::string CountdownText(double secondsLeft);
    // The bar never shows less than 23 %: 0.23 + 0.77 x progress.
    static float FillAmount(double secondsLeft, float unlockDuration);

    // Its press and its countdown are tied to owner.
    void Build(engine::UIElement& parent, engine::LifeWatch owner, int index,
               engine::Vector2 position, engine::Vector2 size);
    void ChangeState(ChestSlotState state, const Chest* chest, int index);
    void UpdateTime();
    void OnSlotPressListener();

    ChestSlotState GetCurrentSlotState() const { return slotState; }
    const std::optional<Chest>& GetStoredChest() const { return storedChest; }
    std::string GetTimerText() const;
    float GetFill() const;
    bool IsCountdownRunning() const { return timerUpdateTween.Active(); }
    engine::UIElement* GetButton() const { return myButton; }

private:
    void ShowIcon(ChestType type);

    ChestSlotState slotState = ChestSlotState::Empty;
    std::optional<Chest> storedChest;
    int chestIndex = 0;
    engine::LifeWatch owner;
    engine::UIElement* myButton = nullptr;
    engine::UIElement* iconHolder = nullptr;
    std::array<engine::UIElement*, 4> icons{};
    engine::UIElement* emptySlotGroup = nullptr;
    engine::UIElement* inProgressSlotGroup = nullptr;
    engine::UIElement* unlockedSlotGroup = nullptr;
    engine::Image* fillbarImage = nullptr;
    engine::Text* timerTextTMP = nullptr;
    engine::TimerHandle timerUpdateTween;
    double remainingSeconds = 0.0;
};

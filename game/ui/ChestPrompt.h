#pragma once

#include <array>
#include <functional>

#include "engine/core/LifeToken.h"
#include "engine/tween/TweenHandle.h"
#include "game/flow/ChestType.h"

namespace engine {
class Text;
class UIElement;
}  // namespace engine

// Shown after a won level that dropped a chest, before the win panel: the background grows in,
// the card follows, the chest pops up with a sound, and then the claim button appears. Claiming
// runs the action it was given (opening the win panel). A second request while one animates in
// is dropped.
class ChestPrompt {
public:
    static constexpr float BackgroundSeconds = 0.3f;
    static constexpr float ContainerSeconds = 0.4f;
    static constexpr float IconSeconds = 0.8f;
    static constexpr float IconOvershoot = 1.4f;
    static constexpr float ClaimDelay = 0.4f;

    static inline bool inUse = false;

    explicit ChestPrompt(engine::LifeWatch owner) : owner(std::move(owner)) {}
    ~ChestPrompt();

    void Build(engine::UIElement& parent);
    void DisplayChestPrompt(ChestType type, std::function<void()> onComplete);
    void OnClaimButtonClickListener();

    bool IsShown() const;
    bool IsClaimShown() const;
    ChestType GetShownType() const { return shownType; }
    engine::UIElement* GetClaimButton() const { return claimButton; }

private:
    void OnContainerArrived();

    engine::LifeWatch owner;
    engine::UIElement* root = nullptr;
    engine::UIElement* bgPanel = nullptr;
    engine::UIElement* containerPanel = nullptr;
    engine::UIElement* chestIcon = nullptr;
    std::array<engine::UIElement*, 4> chests{};
    engine::UIElement* claimButton = nullptr;
    engine::Text* kindLabel = nullptr;
    std::function<void()> onCompleteAction;
    ChestType shownType = ChestType::Empty;
    std::array<engine::TweenHandle, 3> tweens;
    bool started = false;
};

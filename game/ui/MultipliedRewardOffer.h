#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Text;
class Transform;
class UIElement;
}  // namespace engine
class AdLoadingIcon;
class RouletteSlider;

// The win panel's roulette and the multiplied-reward button under it: while the pointer sweeps,
// the button shows ceil(reward × the multiplier under the pointer) and how many coins will fly
// for it.
class MultipliedRewardOffer {
public:
    // Warm at the ends, hottest in the middle, where the pointer passes fastest.
    static const std::vector<float> Multipliers;

    explicit MultipliedRewardOffer(engine::LifeWatch owner);

    // The roulette and the button, centred at rouletteY and buttonY of the card; the roulette's
    // and the loading icon's objects go under objectOwner.
    void Build(engine::UIElement& card, engine::Transform& objectOwner, float rouletteY,
               float buttonY);

    // Shows the roulette, follows its multiplier and starts the sweep.
    void Begin(int normalReward, int normalCoinsCount);
    // Stops the sweep and holds the amounts: the zone under the needle at the press decides,
    // though the needle's last short move may still carry it into the next zone.
    void StopSweep();
    // Follows the multiplier again and sweeps.
    void RestartSweep();
    // No more multiplier changes reach the amounts.
    void Detach();

    void OnRouletteUpdateListener(float multiplier);

    int GetMultipliedReward() const { return multipliedReward; }
    int GetMultipliedCoinsCount() const { return multipliedCoinsCount; }
    float GetMultiplier() const;
    bool IsSweeping() const;
    std::string GetMultipliedRewardText() const;
    engine::UIElement* GetButton() const { return multipliedRewardButton; }
    RouletteSlider* GetSlider() const { return slider.get(); }
    AdLoadingIcon* GetLoadingIcon() const { return loadingIcon.get(); }

private:
    engine::LifeWatch owner;
    engine::Ref<RouletteSlider> slider;
    engine::Ref<AdLoadingIcon> loadingIcon;
    engine::UIElement* roulette = nullptr;
    engine::UIElement* multipliedRewardButton = nullptr;
    engine::Text* multipliedRewardAmountTMP = nullptr;
    engine::ScopedConnection rouletteConnection;
    int normalReward = 0;
    int normalCoinsCount = 0;
    int multipliedReward = 0;
    int multipliedCoinsCount = 0;
};

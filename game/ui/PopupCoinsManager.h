#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIElement.h"
#include "game/ui/CoinFrame.h"

// The burst of coins a collected reward sends to the coin counter: they pop up around the start
// point one after another, fly to the counter, make its icon bounce and the phone tick on each
// arrival, and the burst reports when its last coin is in. It also runs the clock that turns
// every live coin's spin.
class PopupCoinsManager : public engine::Behaviour {
public:
    static constexpr float PopSeconds = 0.5f;
    static constexpr float FlightSeconds = 1.0f;
    static constexpr float ShrinkSeconds = 0.2f;

    // The designer's values.
    struct Settings {
        std::vector<CoinFrame> animationSprites;
        int spriteUpdatesPerSec = 20;
        int startingIndex = 0;
        float spawnTime = 0.6f;
        float maxSpawnInterval = 0.06f;
        float xRange = 110.0f;
        float yRange = 70.0f;
        float coinDiameter = 96.0f;
        float punchScale = 0.3f;
        float punchElasticity = 0.5f;
        float punchDuration = 0.25f;
        int punchVibrato = 10;
        engine::Ease punchEase = engine::Ease::OutQuad;
    };

    // The eight pictures of a coin turning half a turn and back.
    static std::vector<CoinFrame> SpinFrames();

    engine::Event<> OnIndexUpdate;
    engine::Event<> OnCoinReachedEnd;
    engine::Event<> OnCoinAnimationComplete;

    // Scene set-up: where coins fly to, the start point, the icon that bounces, and the element
    // the coins are drawn in (a "Coins Pool" is made in it).
    void SetUp(engine::UIElement* target, engine::UIElement* start, engine::UIElement* icon,
               engine::UIElement& coinsLayer, Settings values);

    void SpawnCoins(int count);
    CoinFrame GetSprite(int index) const;
    int GetSpriteCount() const { return static_cast<int>(settings.animationSprites.size()); }
    engine::UIElement* GetCoinsParent() const { return coinsParent.get(); }
    const Settings& GetSettings() const { return settings; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SpawnCoin(bool isLast);
    void AnimateCurrencyIcon();

    Settings settings;
    double delay = 0.05;
    double lastUpdateTime = 0.0;
    engine::Ref<engine::UIElement> targetRectTransform;
    engine::Ref<engine::UIElement> initialPosition;
    engine::Ref<engine::UIElement> currencyIcon;
    engine::Ref<engine::UIElement> coinsParent;
    engine::TweenHandle iconTween;
};

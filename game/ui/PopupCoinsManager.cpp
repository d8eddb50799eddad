/*
 * Runs a burst of coins as a chain of callbacks: SpawnCoins schedules the coins, and each one pops
 * up, flies to the target, raises the arrival events, then shrinks and is destroyed. Apart from
 * that, Update raises OnIndexUpdate at a fixed rate, which is what turns the coins. The burst's
 * timers and tweens use real time. SetUp has to run before SpawnCoins, because it makes the pool
 * that coins are drawn in and sets the start point.
 */
#include "game/ui/PopupCoinsManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/haptics/HapticsManager.h"
#include "game/ui/IconPainter.h"
#include "game/ui/PopupCoin.h"

std::vector<CoinFrame> PopupCoinsManager::SpinFrames() {
    std::vector<CoinFrame> frames;
    constexpr int count = 8;
    for (int i = 0; i < count; ++i) {
        const double angle = std::numbers::pi * i / count;
        const float width = static_cast<float>(std::fabs(std::cos(angle)));
        // The floor of 0.12 keeps the coin visible edge-on, at frame 4, where the cosine is 0.
        // Frames 2 to 5 are shaded to 0.8 and the others keep full brightness.
        frames.push_back(
            {std::max(width, 0.12f), i >= count / 4 && i < 3 * count / 4 ? 0.8f : 1.0f});
    }
    return frames;
}

void PopupCoinsManager::Awake() {
    lastUpdateTime = engine::Time::timeAsDouble();
}

void PopupCoinsManager::SetUp(engine::UIElement* target, engine::UIElement* start,
                              engine::UIElement* icon, engine::UIElement& coinsLayer,
                              Settings values) {
    settings = std::move(values);
    // At least one update a second, so a setting of zero or less can't divide by zero or give a
    // negative delay; 20 gives 0.05 seconds.
    delay = 1.0 / std::max(1, settings.spriteUpdatesPerSec);
    targetRectTransform = target;
    initialPosition = start;
    currencyIcon = icon;
    auto& pool = coinsLayer.CreateChild("Coins Pool");
    // Anchored to the layer's corners with no extra size, the pool fills the whole layer.
    pool.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    pool.SetSizeDelta({0.0f, 0.0f});
    coinsParent = &pool;
}

// At most one tick a frame, however long the frame: a slow frame slows the spin, never skips it.
// The clock's sum of frame times is a hair short of a whole tick now and then; a microsecond
// of slack keeps a 10-a-second spin from falling to one tick in seven frames.
void PopupCoinsManager::Update() {
    constexpr double slack = 1e-6;
    const double now = engine::Time::timeAsDouble();
    if (now - lastUpdateTime + slack >= delay) {
        lastUpdateTime = now;
        OnIndexUpdate.Raise();
    }
}

CoinFrame PopupCoinsManager::GetSprite(int index) const {
    // An index outside the list, or an empty list, gives a default frame instead of reading past
    // the end.
    if (index < 0 || index >= GetSpriteCount()) {
        return {};
    }
    return settings.animationSprites[static_cast<std::size_t>(index)];
}

void PopupCoinsManager::SpawnCoins(int count) {
    if (count < 1) {
        return;
    }
    // Big bursts share spawnTime, small ones are held to maxSpawnInterval: with the defaults, 20
    // coins come 0.03 seconds apart, while 5 would get 0.12 and are cut to 0.06. The upper bound
    // must not be negative, or the clamp has no valid range.
    const float step =
        std::clamp(settings.spawnTime / static_cast<float>(count), 0.0f, settings.maxSpawnInterval);
    for (int i = 0; i < count; ++i) {
        // The last coin spawned also arrives last, because every coin pops and flies for the same
        // time. Ten coins at the defaults finish after about 0.54 + 0.5 + 1.0 seconds.
        const bool isLast = i == count - 1;
        Invoke(
            step * static_cast<float>(i), [this, isLast] { SpawnCoin(isLast); },
            engine::TimeKind::Real);
    }
}

void PopupCoinsManager::SpawnCoin(bool isLast) {
    engine::UIElement* pool = coinsParent.get();
    engine::UIElement* start = initialPosition.get();
    if (pool == nullptr || start == nullptr) {
        return;
    }
    auto& rect = pool->CreateChild("PopupCoin");
    rect.SetSizeDelta({settings.coinDiameter, settings.coinDiameter});
    engine::Image& spin = IconPainter::Coin(rect, "Picture", {0.0f, 0.0f}, settings.coinDiameter);
    // A coin is two things: the rectangle in the pool and this object under the manager.
    // Destroying the object takes the rectangle with it, through PopupCoin's OnDestroy.
    engine::GameObject& object = engine::GameObject::Create("PopupCoin", &transform());
    PopupCoin& coin = object.AddComponent<PopupCoin>();
    coin.SetUp(rect, spin, settings.startingIndex);
    coin.SetGrandFather(*this);
    rect.SetLocalScale({0.0f, 0.0f, 0.0f});
    // Placed on the start point first, as the random offset is added to the anchored position that
    // results.
    rect.SetPosition(start->position());
    rect.SetAnchoredPosition(
        rect.anchoredPosition() +
        engine::Vector2(engine::Random::Range(-settings.xRange, settings.xRange),
                        engine::Random::Range(-settings.yRange, settings.yRange)));

    // The tweens go with the coin's picture, which goes with the coin or with its canvas.
    engine::UIElement* element = &rect;
    // The callbacks below hold plain pointers and references, so these two watches tell whether
    // the rectangle and the coin still exist.
    const engine::LifeWatch shown = rect.Watch();
    const engine::LifeWatch life = coin.Watch();
    auto setScale = [element](const engine::Vector3& s) { element->SetLocalScale(s); };
    auto getScale = [element] { return element->localScale(); };
    // Made a function here, at the spawn, and moved along: the flight itself allocates nothing.
    std::function<void()> arrive = [this, &coin, isLast, life, shown, setScale, getScale] {
        AnimateCurrencyIcon();
        OnCoinReachedEnd.Raise();
        if (isLast) {
            engine::Log::Info("Calling End");
            OnCoinAnimationComplete.Raise();
        }
        if (AudioManager::Exists()) {
            AudioManager::Instance()->PlaySound(SoundEffect::UiCoinPopIn);
        }
        // Tested after the events, since a listener may have removed the coin or its canvas. The
        // arrival itself counts either way.
        if (!life.Alive() || !shown.Alive()) {
            return;
        }
        engine::Tween::To<engine::Vector3>(shown, getScale, setScale, {0.0f, 0.0f, 0.0f},
                                           ShrinkSeconds)
            .SetUpdate(engine::TimeKind::Real)
            .OnComplete([&coin, life] {
                if (life.Alive()) {
                    engine::GameObject::Destroy(coin.gameObject());
                }
            });
    };
    // Mutable because the launch moves arrive out, so this can run only once for each coin.
    auto fly = [this, element, &coin, life, shown, arrive = std::move(arrive)]() mutable {
        if (life.Alive()) {
            coin.SetAnimationFlag(true);
        }
        engine::UIElement* target = targetRectTransform.get();
        // Without a target the coin counts as arrived at once, so the events are still raised and
        // the coin still shrinks away.
        if (target == nullptr) {
            arrive();
            return;
        }
        // The target's position is read once, at take-off, so a counter that moves during the
        // flight isn't followed.
        engine::Tween::To<engine::Vector3>(
            shown, [element] { return element->position(); },
            [element](const engine::Vector3& p) { element->SetPosition(p); }, target->position(),
            FlightSeconds)
            .SetEase(engine::Ease::InBack, 1.0f)
            .SetUpdate(engine::TimeKind::Real)
            .OnComplete(std::move(arrive));
    };
    engine::Tween::To<engine::Vector3>(shown, getScale, setScale, {1.0f, 1.0f, 1.0f}, PopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TimeKind::Real)
        .OnComplete(fly);
}

void PopupCoinsManager::AnimateCurrencyIcon() {
    engine::UIElement* icon = currencyIcon.get();
    if (icon != nullptr) {
        // Coins land closer together than a punch lasts, by default at most 0.06 against 0.25
        // seconds. The running punch is cut and the scale put back to 1, so the next one doesn't
        // start from a swollen icon and add up. This takes 1 as the icon's resting scale.
        if (iconTween.IsActive()) {
            iconTween.Kill();
            icon->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        engine::PunchSettings punch;
        punch.punch = {settings.punchScale, settings.punchScale, settings.punchScale};
        punch.vibrato = static_cast<float>(settings.punchVibrato);
        punch.elasticity = settings.punchElasticity;
        iconTween =
            engine::Tween::Punch([icon] { return icon->localScale(); },
                                 [icon](const engine::Vector3& s) { icon->SetLocalScale(s); },
                                 settings.punchDuration, punch)
                .SetEase(settings.punchEase)
                .SetUpdate(engine::TimeKind::Real)
                .SetLink(icon->Watch())
                .OnComplete([this, manager = Watch(), icon] {
                    icon->SetLocalScale({1.0f, 1.0f, 1.0f});
                    if (manager.Alive()) {
                        iconTween = engine::TweenHandle();
                    }
                });
    }
    // Outside the icon check, so the tick is felt even when there is no icon to bounce.
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->DoHaptics_Mini();
    }
}

/*
 * Checks the burst of coins that fly from a start point to the counter, and the clock that turns
 * their sprites. Time advances by whole frames through the fixture, so the tests compare frame
 * numbers taken from the manager's signals and from counting the coins in its pool. Listeners are
 * connected before the frames they measure, since a signal missed at the start would shift the
 * counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/ui/PopupCoin.h"
#include "game/ui/PopupCoinsManager.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

// A coin counter at the top, a start point near the bottom, and a manager on the manual clock.
class PopupCoinsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        canvas = std::make_unique<engine::Canvas>(*interface, "Coins");
        target = &canvas->root().CreateChild("Counter");
        target->SetAnchoredPosition({-300.0f, 850.0f});
        icon = &target->CreateChild("Icon");
        start = &canvas->root().CreateChild("Start");
        start->SetAnchoredPosition({0.0f, -500.0f});
    }

    void TearDown() override {
        // The canvas was made on the fixture's interface, so it is released before the base
        // teardown; target, icon and start dangle from here on.
        canvas.reset();
        FlowFixture::TearDown();
    }

    PopupCoinsManager& MakeManager(PopupCoinsManager::Settings settings) {
        PopupCoinsManager& manager = Make<PopupCoinsManager>("PopupCoinsManager");
        manager.SetUp(target, start, icon, canvas->root(), std::move(settings));
        return manager;
    }

    // Settings shared by the tests. Four sprites make the index wrap at 4, and 10 updates a second
    // put a tick on every sixth frame at 60 frames a second.
    static PopupCoinsManager::Settings Burst() {
        PopupCoinsManager::Settings settings;
        settings.animationSprites = {{1.0f, 1.0f}, {0.5f, 1.0f}, {0.1f, 0.8f}, {0.5f, 0.8f}};
        settings.spriteUpdatesPerSec = 10;
        settings.spawnTime = 1.0f;
        settings.maxSpawnInterval = 0.05f;
        return settings;
    }

    static int LiveCoins(const PopupCoinsManager& manager) {
        int count = 0;
        const engine::UIElement* pool = manager.GetCoinsParent();
        for (std::size_t i = 0; i < pool->childCount(); ++i) {
            // A destroyed coin can still be listed as a child of the pool, so the child count
            // alone would be too high.
            count += pool->GetChild(i)->IsDestroyed() ? 0 : 1;
        }
        return count;
    }

    std::unique_ptr<engine::Canvas> canvas;
    engine::UIElement* target = nullptr;
    engine::UIElement* icon = nullptr;
    engine::UIElement* start = nullptr;
};

TEST_F(PopupCoinsTest, ABurstIsSpacedByTheShorterIntervalAndEndsOnItsLastArrival) {
    PopupCoinsManager& manager = MakeManager(Burst());
    std::vector<std::int64_t> arrivals;
    std::vector<std::int64_t> completions;
    engine::ScopedConnection reached =
        manager.OnCoinReachedEnd.Subscribe([&] { arrivals.push_back(engine::Time::frameCount()); });
    engine::ScopedConnection complete = manager.OnCoinAnimationComplete.Subscribe([&] {
        completions.push_back(engine::Time::frameCount());
        // Runs inside the completion signal, so it proves that the tenth arrival was announced
        // before the end, even though both fall on the same frame.
        EXPECT_EQ(arrivals.size(), 10u) << "the end comes after the tenth arrival";
    });

    manager.SpawnCoins(10);
    std::vector<std::int64_t> spawns;
    int seen = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        // Coins spawned so far are those alive plus those already in, and seen catches up to that
        // sum, logging the current frame for each new one. A coin that has arrived but is still
        // shrinking counts twice, but the first lands about 90 frames in, long after the tenth
        // spawn near frame 27, and the bound of 10 stops the overcount.
        for (int live = LiveCoins(manager);
             seen < live + static_cast<int>(arrivals.size()) && seen < 10; ++seen) {
            spawns.push_back(engine::Time::frameCount());
        }
    }

    // 1 s / 10 coins would be 0.1 s (6 frames); the 0.05 s bound makes it 3 frames. A delay
    // that ends exactly on a frame may fall on the next one, so each gap is 3 give or take one.
    ASSERT_EQ(spawns.size(), 10u);
    ASSERT_EQ(arrivals.size(), 10u);
    for (std::size_t i = 1; i < spawns.size(); ++i) {
        // Measured from the first coin rather than the one before, so drift cannot build up: coin
        // 9 must come 27 frames after coin 0, give or take 1.
        EXPECT_NEAR(spawns[i] - spawns[0], 3 * static_cast<int>(i), 1) << "coin " << i;
        EXPECT_NEAR(arrivals[i] - arrivals[0], 3 * static_cast<int>(i), 1) << "coin " << i;
    }
    // Pop 0.5 s and flight 1.0 s: about 90 frames after its spawn a coin is in.
    EXPECT_NEAR(arrivals[0] - spawns[0], 90, 1);
    EXPECT_EQ(completions, std::vector<std::int64_t>{arrivals.back()});
    // Each coin shrinks away; the counter's icon is back at its size.
    EXPECT_EQ(LiveCoins(manager), 0);
    EXPECT_EQ(icon->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(PopupCoinsTest, NoCoinsMeansNoBurstAndNoEnd) {
    PopupCoinsManager& manager = MakeManager(Burst());
    int ends = 0;
    engine::ScopedConnection complete = manager.OnCoinAnimationComplete.Subscribe([&] { ++ends; });
    manager.SpawnCoins(0);
    // A negative count must behave like zero: no coin, and no completion signal for a burst that
    // never began.
    manager.SpawnCoins(-3);
    Frames(300);
    EXPECT_EQ(LiveCoins(manager), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(PopupCoinsTest, ACoinKeepsItsFirstFrameWhilePoppingAndTurnsOnTheClockWhileFlying) {
    PopupCoinsManager& manager = MakeManager(Burst());
    int ticks = 0;
    engine::ScopedConnection clock = manager.OnIndexUpdate.Subscribe([&] { ++ticks; });
    manager.SpawnCoins(1);
    Frames(1);
    PopupCoin* coin = engine::FindObjectOfType<PopupCoin>();
    ASSERT_NE(coin, nullptr);
    std::vector<int> shown{coin->GetSpriteIndex()};
    int ticksBeforeFlight = 0;
    // With the frame before the loop this makes 88 frames, just short of the arrival at about 90,
    // so the coin is still there to be read.
    for (int frame = 1; frame < 88; ++frame) {
        Frames(1);
        // IsAnimating is false while the coin pops, so this keeps the last tick count before the
        // flight. A pop of 30 frames holds about 5 ticks; at least 4 are asked for.
        if (!coin->IsAnimating()) {
            ticksBeforeFlight = ticks;
        }
        // Stores changes, not frames. The first tick in flight shows 0 again and adds nothing.
        if (coin->GetSpriteIndex() != shown.back()) {
            shown.push_back(coin->GetSpriteIndex());
        }
    }
    EXPECT_GE(ticksBeforeFlight, 4) << "the clock ran while the coin popped";
    // After the pop, a tick every 6 frames: 0 first, then 1, 2, 3, 0, 1, ...
    ASSERT_GE(shown.size(), 8u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], static_cast<int>(i % 4)) << "change " << i;
    }
}

TEST_F(PopupCoinsTest, TheSpinClockTicksAtMostOnceAFrame) {
    struct Case {
        int perSecond;
        int ticksIn60Frames;
    };
    // The last case asks for 240 ticks a second, 4 per frame, but gets 60 in 60 frames: surplus
    // ticks are dropped, not run together in one frame.
    for (const Case c : {Case{10, 10}, Case{60, 60}, Case{240, 60}}) {
        PopupCoinsManager::Settings settings = Burst();
        settings.spriteUpdatesPerSec = c.perSecond;
        PopupCoinsManager& manager = MakeManager(settings);
        // Lets the new manager have its first frame before counting starts, so the 60 frames
        // measured are full running ones.
        Frames(1);
        int ticks = 0;
        engine::ScopedConnection clock = manager.OnIndexUpdate.Subscribe([&] { ++ticks; });
        Frames(60);
        EXPECT_EQ(ticks, c.ticksIn60Frames) << c.perSecond << " a second";
        engine::GameObject::Destroy(manager.gameObject());
    }
}

}  // namespace

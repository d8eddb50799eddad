/*
 * Checks when overlapping areas raise OnTriggerEnter. Area makes one whose handler writes
 * "receiver<other" to the journal; Frame clears the journal, runs one frame and returns what that
 * frame raised. Overlaps are looked for during a frame, so a test changes an area first and then
 * calls Frame to see the effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/TriggerArea2D.h"

using engine::GameObject;
using engine::TriggerArea2D;
using engine::Vector2;
using Journal = std::vector<std::string>;

class TriggerAreas : public ::testing::Test {
protected:
    TriggerArea2D& Area(const std::string& name, Vector2 position, Vector2 size) {
        TriggerArea2D& area = GameObject::Create(name).AddComponent<TriggerArea2D>();
        area.SetRect(position, size);
        area.OnTriggerEnter.Subscribe([this, &area](TriggerArea2D& other) {
            journal.push_back(area.gameObject().name() + "<" + other.gameObject().name());
        });
        return area;
    }
    Journal Frame() {
        journal.clear();
        runtime.Frame();
        return journal;
    }
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    Journal journal;
};

TEST_F(TriggerAreas, EnterIsRaisedOnceWhenAnOverlapBegins) {
    TriggerArea2D& coin = Area("coin", {0, 0}, {10, 10});
    Area("counter", {100, 100}, {20, 20});
    EXPECT_EQ(Frame(), Journal{});
    // A rectangle is given by its lowest corner and its size: 95 + 10 = 105 reaches past 100,
    // where the counter begins.
    coin.SetRect({95, 95}, {10, 10});
    EXPECT_EQ(Frame(), (Journal{"coin<counter", "counter<coin"}));
    EXPECT_EQ(Frame(), Journal{});
    // Leaving raises nothing, but it ends the overlap, so the move below counts as a new one.
    coin.SetRect({0, 0}, {10, 10});
    EXPECT_EQ(Frame(), Journal{});
    coin.SetRect({105, 105}, {1, 1});
    EXPECT_EQ(Frame(), (Journal{"coin<counter", "counter<coin"}));
}

TEST_F(TriggerAreas, TouchingEdgesDoNotOverlap) {
    Area("left", {0, 0}, {10, 10});
    TriggerArea2D& right = Area("right", {10, 0}, {10, 10});
    EXPECT_EQ(Frame(), Journal{});
    right.SetRect({9.5f, 0}, {10, 10});
    // A single overlap gives two lines, one from each side.
    EXPECT_EQ(Frame().size(), 2u);
}

TEST_F(TriggerAreas, OnlyCountingAreasTakePartAndComingBackEntersAgain) {
    Area("a", {0, 0}, {10, 10});
    TriggerArea2D& b = Area("b", {5, 5}, {10, 10});
    // The rectangles overlap from the start; what changes is whether b counts. Each return begins
    // the overlap anew, though nothing has moved.
    b.SetEnabled(false);
    EXPECT_EQ(Frame(), Journal{});
    b.SetEnabled(true);
    EXPECT_EQ(Frame().size(), 2u);
    b.gameObject().SetActive(false);
    EXPECT_EQ(Frame(), Journal{});
    b.gameObject().SetActive(true);
    EXPECT_EQ(Frame().size(), 2u);
}

TEST_F(TriggerAreas, AHandlerMayDestroyTheOtherArea) {
    TriggerArea2D& coin = Area("coin", {0, 0}, {10, 10});
    Area("counter", {5, 5}, {10, 10});
    // The counter is destroyed between the two events of one overlap, so its own "counter<coin"
    // must not follow.
    coin.OnTriggerEnter.Subscribe(
        [](TriggerArea2D& other) { GameObject::Destroy(other.gameObject()); });
    EXPECT_EQ(Frame(), (Journal{"coin<counter"}));
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(TriggerAreas, ANegativeSizeIsRefused) {
    engine::LogCapture log;
    TriggerArea2D& area = Area("area", {1, 2}, {3, 4});
    // One negative side refuses the whole call, so the position stays at (1, 2) as well.
    area.SetRect({0, 0}, {-1, 5});
    EXPECT_EQ(area.min(), Vector2(1, 2));
    EXPECT_EQ(area.size(), Vector2(3, 4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "negative size"));
}

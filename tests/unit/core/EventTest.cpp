#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RuntimeTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using engine::Connection;
using engine::Event;
using engine::LifeToken;

TEST(Event, ARaiseCallsTheSubscribersItBeganWithEvenOnesDisconnectedMeanwhile) {
    Event<int> event;
    std::vector<int> calls;
    Connection second;
    Connection first = event.Subscribe([&](int v) {
        calls.push_back(v);
        second.Disconnect();  // not yet called in this raise: still called in it, never again
    });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Subscribe([&](int) {
        // subscribed during the raise: only called from the next raise on
        event.Subscribe([&](int v) { calls.push_back(v * 100); });
    });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    calls.clear();
    first.Disconnect();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{200}));
}

// Raising keeps storage for its snapshot between raises; it must still let go of what the
// subscribers hold, and a raise from inside a handler must not overwrite the outer snapshot.
TEST(Event, ARaiseInsideAHandlerAndADisconnectedHandlerLeaveNothingBehind) {
    Event<int> event;
    std::vector<int> calls;
    auto held = std::make_shared<int>(7);
    Connection holder = event.Subscribe([&calls, held](int v) { calls.push_back(v * *held); });
    Connection reraise;
    reraise = event.Subscribe([&](int v) {
        if (v == 1) {
            reraise.Disconnect();
            event.Raise(2);
        }
    });
    event.Subscribe([&](int v) { calls.push_back(v); });
    event.Raise(1);
    // The inner raise sees the line-up without the disconnected handler; the outer one goes on
    // with the subscribers it began with.
    EXPECT_EQ(calls, (std::vector<int>{7, 14, 2, 1}));
    holder.Disconnect();
    EXPECT_EQ(held.use_count(), 1) << "the snapshot still holds a disconnected handler";
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST(Event, AHandlerMayDestroyTheEventWhileItIsRaised) {
    auto event = std::make_unique<Event<>>();
    std::vector<int> calls;
    event->Subscribe([&] {
        calls.push_back(1);
        event.reset();
    });
    event->Subscribe([&] { calls.push_back(2); });
    event->Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Event, SameHandlerTwiceIsCalledTwiceAndDeadOwnersAreDropped) {
    Event<> event;
    int count = 0;
    auto handler = [&] { ++count; };
    event.Subscribe(handler);
    event.Subscribe(handler);
    {
        LifeToken owner;
        event.Subscribe(owner.Watch(), handler);
        event.Raise();
        EXPECT_EQ(count, 3);
    }
    event.Raise();
    EXPECT_EQ(count, 5);
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
    Event<int> event;
    event.Raise(3);
    EXPECT_FALSE(event.HasSubscribers());
}

namespace {
class Listener : public engine::Behaviour {};
}  // namespace

using EventOwners = RuntimeTest;

// An event connection tied to a behaviour stops calling it the moment Destroy is called, long
// before the object's memory goes at the end of the frame.
TEST_F(EventOwners, ConnectionsDieWithTheirObjectAtDestroy) {
    Event<int> event;
    Listener& listener = engine::GameObject::Create("listener").AddComponent<Listener>();
    std::vector<int> calls;
    event.Subscribe(listener.Watch(), [&](int v) { calls.push_back(v); });
    event.Raise(1);
    engine::GameObject::Destroy(listener.gameObject());
    event.Raise(2);
    RunFrames(1);
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_FALSE(event.HasSubscribers());
}

// The ownership rule holds inside a raise: a handler whose owner an earlier handler destroyed is
// skipped, though it was subscribed when the raise began.
TEST_F(EventOwners, AHandlerWhoseOwnerIsDestroyedDuringARaiseIsSkipped) {
    Event<int> event;
    Listener& doomed = engine::GameObject::Create("doomed").AddComponent<Listener>();
    std::vector<int> calls;
    event.Subscribe([&](int v) {
        calls.push_back(v);
        engine::GameObject::Destroy(doomed.gameObject());
    });
    event.Subscribe(doomed.Watch(), [&](int v) { calls.push_back(v * 10); });
    event.Subscribe([&](int v) { calls.push_back(v * 100); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 100}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Event, ScopedConnectionDisconnectsAndOutlivingTheEventIsHarmless) {
    std::vector<int> calls;
    engine::ScopedConnection kept;
    {
        Event<int> event;
        {
            engine::ScopedConnection scoped = event.Subscribe([&](int v) { calls.push_back(v); });
            event.Raise(1);
        }
        event.Raise(2);
        kept = event.Subscribe([&](int v) { calls.push_back(v * 10); });
        event.Raise(3);
    }
    kept.Disconnect();
    EXPECT_EQ(calls, (std::vector<int>{1, 30}));
}

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Connection;
using engine::Event;
using engine::LifeToken;

TEST(Event, RaisesSnapshotInOrderAndHandlesUnsubscribeDuringRaise) {
    Event<int> event;
    std::vector<int> calls;
    Connection second;
    Connection first = event.Subscribe([&](int v) {
        calls.push_back(v);
        second.Disconnect();  // not yet called in this raise: skipped
    });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Subscribe([&](int) {
        // subscribed during the raise: only called from the next raise on
        event.Subscribe([&](int v) { calls.push_back(v * 100); });
    });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    first.Disconnect();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{200}));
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

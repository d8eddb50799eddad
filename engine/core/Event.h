#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/LifeToken.h"

namespace engine {

// A handle to one subscription. Disconnecting twice, or after the event is gone, is harmless.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect(std::move(disconnect)) {}
    void Disconnect() {
        if (disconnect) {
            auto fn = std::move(disconnect);
            disconnect = nullptr;
            fn();
        }
    }
    bool Connected() const { return static_cast<bool>(disconnect); }

private:
    std::function<void()> disconnect;
};

// Disconnects when it goes out of scope; a behaviour keeps these as members.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection(std::move(c)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : connection(std::move(other.connection)) {
        other.connection = Connection();
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection.Disconnect();
            connection = std::move(other.connection);
            other.connection = Connection();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection.Disconnect(); }
    void Disconnect() { connection.Disconnect(); }
    bool Connected() const { return connection.Connected(); }

private:
    Connection connection;
};

// A multicast callback. Raising calls the subscribers it had when the raise began, in
// subscription order: one a handler disconnects meanwhile is still called in this raise (and in
// none after), one subscribed meanwhile only from the next raise. The same handler subscribed
// twice is called twice. A subscriber tied to an owner is skipped and dropped once the owner is
// destroyed, also in the middle of a raise.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Handler handler) { return Add(std::move(handler), LifeWatch()); }
    Connection Subscribe(LifeWatch owner, Handler handler) {
        return Add(std::move(handler), std::move(owner));
    }

    void Raise(Args... args) {
        if (slots->empty()) {
            return;
        }
        // The list is held too, so a handler may destroy the event itself.
        std::shared_ptr<SlotList> list = slots;
        const SlotList snapshot = *list;
        for (const auto& slot : snapshot) {
            if (slot->owner.Watching() && !slot->owner.Alive()) {
                std::erase(*list, slot);
                continue;
            }
            slot->handler(args...);
        }
    }

    std::size_t SubscriberCount() const { return slots->size(); }
    bool HasSubscribers() const { return !slots->empty(); }
    void Clear() { slots->clear(); }

private:
    struct Slot {
        Handler handler;
        LifeWatch owner;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;

    Connection Add(Handler handler, LifeWatch owner) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), std::move(owner)});
        slots->push_back(slot);
        std::weak_ptr<SlotList> list = slots;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([list, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) {
                return;
            }
            if (auto l = list.lock()) {
                std::erase(*l, s);
            }
        });
    }

    std::shared_ptr<SlotList> slots = std::make_shared<SlotList>();
};

}  // namespace engine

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
        if (state->slots.empty()) {
            return;
        }
        // The state is held too, so a handler may destroy the event itself. The outermost raise
        // takes its snapshot in storage kept from the raise before, so raising allocates nothing
        // once that has grown; a raise inside a handler takes one of its own.
        std::shared_ptr<State> held = state;
        SlotList nested;
        const bool outermost = !held->raising;
        SlotList& snapshot = outermost ? held->spare : nested;
        snapshot.assign(held->slots.begin(), held->slots.end());
        RaiseGuard guard{*held, outermost};
        for (const auto& slot : snapshot) {
            if (slot->owner.Watching() && !slot->owner.Alive()) {
                std::erase(held->slots, slot);
                continue;
            }
            slot->handler(args...);
        }
    }

    std::size_t SubscriberCount() const { return state->slots.size(); }
    bool HasSubscribers() const { return !state->slots.empty(); }
    void Clear() { state->slots.clear(); }

private:
    struct Slot {
        Handler handler;
        LifeWatch owner;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;
    struct State {
        SlotList slots;
        SlotList spare;  // the outermost raise's snapshot, empty between raises
        bool raising = false;
    };
    // Ends the outermost raise, even one a handler leaves by throwing: the snapshot lets go of
    // its subscribers (they may hold what their owners want freed) and keeps its storage.
    struct RaiseGuard {
        State& held;
        bool outermost;
        RaiseGuard(State& state, bool outer) : held(state), outermost(outer) {
            if (outermost) {
                held.raising = true;
            }
        }
        ~RaiseGuard() {
            if (outermost) {
                held.raising = false;
                held.spare.clear();
            }
        }
        RaiseGuard(const RaiseGuard&) = delete;
        RaiseGuard& operator=(const RaiseGuard&) = delete;
    };

    Connection Add(Handler handler, LifeWatch owner) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), std::move(owner)});
        state->slots.push_back(slot);
        std::weak_ptr<State> weakState = state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([weakState, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) {
                return;
            }
            if (auto l = weakState.lock()) {
                std::erase(l->slots, s);
            }
        });
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace engine

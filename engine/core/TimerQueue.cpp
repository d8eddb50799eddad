/*
 * Runs delayed and repeating calls from a binary heap whose front is the call due next. Add queues
 * a call and returns a handle that shares a small state with it; FireDue pops what is due, runs
 * it, and either pushes a repeat back or retires the state for reuse. Cancelling only sets a flag
 * in that state, which FireDue reads when the entry reaches the front.
 */
#include "engine/core/TimerQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<TimerState> TimerHandle::Own() const {
    std::shared_ptr<TimerState> s = state.lock();
    // A retired state stays alive in spareStates, so lock() can succeed for an old handle. Add
    // raises the generation on reuse: a handle made at 0 gets null once the state is at 1.
    return s && s->generation == generation ? s : nullptr;
}

void TimerHandle::Cancel() {
    if (auto s = Own()) {
        s->cancelled = true;
    }
}

bool TimerHandle::Active() const {
    auto s = Own();
    return s && !s->cancelled && !s->done && (!s->owner.Watching() || s->owner.Alive());
}

bool TimerQueue::Later(const Entry& a, const Entry& b) {
    const double dueA = a.Due();
    const double dueB = b.Due();
    // The standard heap keeps its greatest element in front, so "later" as the ordering puts the
    // earliest there; equal times go by lower order.
    return dueA != dueB ? dueA > dueB : a.order > b.order;
}

void TimerQueue::Push(Entry entry) {
    heap.push_back(std::move(entry));
    std::push_heap(heap.begin(), heap.end(), Later);
}

TimerHandle TimerQueue::Add(LifeWatch owner, const void* key, double now, double delay,
                            double every, std::function<void()> fn) {
    std::shared_ptr<TimerState> state;
    if (spareStates.empty()) {
        state = std::make_shared<TimerState>();
    } else {
        state = std::move(spareStates.back());
        spareStates.pop_back();
        ++state->generation;
        state->cancelled = false;
        state->done = false;
    }
    state->owner = std::move(owner);
    Entry entry{now + delay, every, 0, nextOrder++, key, state, std::move(fn)};
    // Calls added by a running call wait here, so a zero-delay call that schedules itself cannot
    // keep the pass going forever.
    if (firing) {
        incoming.push_back(std::move(entry));
    } else {
        Push(std::move(entry));
    }
    return TimerHandle(state);
}

void TimerQueue::Retire(Entry& entry) {
    entry.state->owner = LifeWatch();
    spareStates.push_back(std::move(entry.state));
}

void TimerQueue::FireDue(double now) {
    firing = true;
    // A repeat pushed back below is tested again: first and every at 0.25 with now at 1.0 fires
    // four times in one pass.
    while (!heap.empty() && heap.front().Due() <= now + Time::tolerance) {
        std::pop_heap(heap.begin(), heap.end(), Later);
        Entry entry = std::move(heap.back());
        heap.pop_back();
        TimerState& state = *entry.state;
        if (state.cancelled) {
            Retire(entry);
            continue;
        }
        if (state.owner.Watching() && !state.owner.Alive()) {
            state.done = true;
            Retire(entry);
            continue;
        }
        const bool repeating = entry.every > 0.0;
        if (!repeating) {
            state.done = true;
        }
        SafeCall(entry.fn, [] { return "A scheduled call"; });
        // Checked again because the call itself may have cancelled its handle or destroyed its
        // owner.
        if (!repeating || state.cancelled || (state.owner.Watching() && !state.owner.Alive())) {
            Retire(entry);
            continue;
        }
        const double due = entry.Due();
        ++entry.repeats;
        // At large times a tiny interval is lost in rounding and the due time stands still; the
        // loop would then fire this entry endlessly.
        if (entry.Due() <= due) {
            Log::Warning("A repeating call stopped: its interval is too small for its time");
            state.done = true;
            Retire(entry);
            continue;
        }
        // A fresh order number puts the repeat behind calls already queued for the same instant.
        entry.order = nextOrder++;
        Push(std::move(entry));
    }
    firing = false;
    for (Entry& entry : incoming) {
        Push(std::move(entry));
    }
    incoming.clear();
}

void TimerQueue::CancelAll(const void* key) {
    for (Entry& entry : heap) {
        if (entry.key == key) {
            entry.state->cancelled = true;
        }
    }
    for (Entry& entry : incoming) {
        if (entry.key == key) {
            entry.state->cancelled = true;
        }
    }
}

}  // namespace engine

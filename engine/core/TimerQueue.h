#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/core/TimerHandle.h"

namespace engine {

// The scheduled calls of one time line (game or real), ordered by due time then by creation.
class TimerQueue {
public:
    TimerHandle Add(LifeWatch owner, const void* key, double now, double delay, double every,
                    std::function<void()> fn);
    // Fires every call due at now; calls added meanwhile wait for the next pass.
    void FireDue(double now);
    // Cancels the calls added with this key (a behaviour's CancelInvoke).
    void CancelAll(const void* key);

private:
    struct Entry {
        double firstDue;
        double every;
        std::uint64_t repeats;
        std::uint64_t order;
        const void* key;
        std::shared_ptr<TimerState> state;
        std::function<void()> fn;
        double Due() const { return firstDue + every * static_cast<double>(repeats); }
    };
    static bool Later(const Entry& a, const Entry& b);
    void Push(Entry entry);
    // Keeps the state of a call that is over for a later one: adding a call allocates nothing
    // once the queue has seen as many calls at once.
    void Retire(Entry& entry);

    std::vector<Entry> heap;
    std::vector<Entry> incoming;
    std::vector<std::shared_ptr<TimerState>> spareStates;
    std::uint64_t nextOrder = 0;
    bool firing = false;
};

}  // namespace engine

/*
 * Holds ad requests back until both a sleeping worker, where there is one, and the caller's clock
 * have let WaitSeconds pass, then runs them in posting order on the thread that calls Update.
 */
#include "game/ads/RequestGate.h"

#include <chrono>

#include "engine/core/Time.h"

RequestGate::RequestGate(double startRealtime, engine::WorkerThreads threads)
    : startRealtime(startRealtime) {
    if (threads == engine::WorkerThreads::Unavailable) {
        workerResult.store(CompletionValue);
        return;
    }
    worker = std::thread([this] {
        std::unique_lock lock(wakeMutex);
        if (!wake.wait_for(lock, std::chrono::duration<double>(WaitSeconds),
                           [this] { return stopping; })) {
            workerResult.store(CompletionValue);
        }
    });
}

RequestGate::~RequestGate() {
    {
        const std::lock_guard lock(wakeMutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

GatedRequest RequestGate::Post(std::function<void()> run) {
    auto state = std::make_shared<GatedRequest::State>();
    queue.push_back({state, std::move(run)});
    return GatedRequest(state);
}

void RequestGate::Update(double realtime) {
    if (!open) {
        // With a start of 2.0 the gate opens at 2.5, and the tolerance forgives a clock that falls
        // a rounding error short.
        if (realtime + engine::Time::tolerance < startRealtime + WaitSeconds) {
            return;
        }
        if (worker.joinable()) {
            worker.join();
        }
        result = workerResult.load();
        open = true;
    }
    std::vector<Entry> due;
    // Swapped out first, so a request posted by a running one waits for the next Update and cannot
    // disturb this loop.
    due.swap(queue);
    for (Entry& entry : due) {
        if (entry.state->cancelled) {
            continue;
        }
        entry.state->ran = true;
        entry.run();
    }
}

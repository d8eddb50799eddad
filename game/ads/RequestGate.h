#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/WorkerThreads.h"
#include "game/ads/GatedRequest.h"

// The gate every ad request passes: a worker thread that only sleeps WaitSeconds and completes
// with CompletionValue. Requests posted before it completes wait for it; afterwards each runs at
// the next main-thread Update. The gate counts as completed once the worker is done and the
// runtime's real clock has also moved WaitSeconds on, so the manual clock of tests and headless
// runs decides the frame it opens in (the main thread waits for the worker then, if it must).
// A gate destroyed before it opens wakes its worker, so quitting never waits out the sleep.
// Where worker threads are unavailable there is no worker: the real clock alone opens the gate,
// in the same Update.
class RequestGate {
public:
    static constexpr double WaitSeconds = 0.5;
    static constexpr int CompletionValue = 10;

    explicit RequestGate(double startRealtime,
                         engine::WorkerThreads threads = engine::PlatformWorkerThreads());
    ~RequestGate();
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    GatedRequest Post(std::function<void()> run);
    // Opens the gate when it is due, then runs the requests posted before this call.
    void Update(double realtime);
    bool IsOpen() const { return open; }
    int Result() const { return result; }
    std::size_t Waiting() const { return queue.size(); }

private:
    struct Entry {
        std::shared_ptr<GatedRequest::State> state;
        std::function<void()> run;
    };

    double startRealtime;
    std::atomic<int> workerResult{0};
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread worker;
    bool open = false;
    int result = 0;
    std::vector<Entry> queue;
};

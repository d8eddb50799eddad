#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/analytics/DeliveryBackoff.h"

class AnalyticsQueue;
class AnalyticsTransport;

// Sends the queue's oldest events in batches, one batch in flight at a time, and removes them
// only when the collector acknowledged them; failures wait longer each time. Polled every frame;
// it never waits on the network itself.
class AnalyticsDelivery {
public:
    static constexpr std::size_t BatchSize = 100;

    AnalyticsDelivery(AnalyticsQueue& queue, std::string installId);
    ~AnalyticsDelivery();
    AnalyticsDelivery(const AnalyticsDelivery&) = delete;
    AnalyticsDelivery& operator=(const AnalyticsDelivery&) = delete;

    // Without a transport the events stay queued.
    void SetTransport(std::unique_ptr<AnalyticsTransport> transport);
    // `now` in seconds of real time.
    void Poll(double now);

    bool HasTransport() const { return transport != nullptr; }
    bool InFlight() const { return inFlight; }
    // "none" before the first answer, then "ok" or the failure's reason.
    const std::string& LastResult() const { return lastResult; }
    std::int64_t Delivered() const { return delivered; }
    double RetryWait() const { return backoff.Wait(); }

private:
    void Answered(bool acknowledged, const std::string& detail, std::int64_t lastId,
                  std::size_t count);

    AnalyticsQueue& queue;
    std::string installId;
    std::unique_ptr<AnalyticsTransport> transport;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    DeliveryBackoff backoff;
    bool inFlight = false;
    double now = 0.0;
    double nextAttempt = 0.0;
    std::string lastResult = "none";
    std::int64_t delivered = 0;
};

/*
 * Poll turns the oldest queued events into one JSON body and posts it; Answered then removes them
 * or sets a later next attempt. The two share the in-flight flag and the time of the latest Poll,
 * which Answered uses as its clock.
 */
#include "game/analytics/AnalyticsDelivery.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsQueue.h"
#include "game/analytics/AnalyticsTransport.h"

AnalyticsDelivery::AnalyticsDelivery(AnalyticsQueue& queue, std::string installId)
    : queue(queue), installId(std::move(installId)) {}

AnalyticsDelivery::~AnalyticsDelivery() {
    *alive = false;
}

void AnalyticsDelivery::SetTransport(std::unique_ptr<AnalyticsTransport> replacement) {
    transport = std::move(replacement);
}

void AnalyticsDelivery::Poll(double time) {
    now = time;
    if (!transport || inFlight || now < nextAttempt || queue.Length() == 0) {
        return;
    }
    const std::vector<QueuedEvent> batch = queue.Oldest(BatchSize);
    if (batch.empty()) {
        return;
    }
    nlohmann::json events = nlohmann::json::array();
    for (const QueuedEvent& event : batch) {
        // Parsed without exceptions: a body that is not a JSON object is sent as text under
        // "unreadable", so one bad event can't hold up the batch.
        nlohmann::json parsed = nlohmann::json::parse(event.body, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            parsed = nlohmann::json{{"unreadable", event.body}};
        }
        events.push_back(std::move(parsed));
    }
    const nlohmann::json body{
        {"install", installId}, {"dropped", queue.Dropped()}, {"events", std::move(events)}};
    // Set before Post, because a transport that answers inside the call would otherwise have its
    // reset overwritten.
    inFlight = true;
    const std::int64_t lastId = batch.back().id;
    const std::size_t count = batch.size();
    // The weak pointer expires with this object, so a later answer is ignored.
    std::weak_ptr<bool> watch = alive;
    transport->Post(body.dump(),
                    [this, watch, lastId, count](bool acknowledged, const std::string& detail) {
                        if (watch.lock()) {
                            Answered(acknowledged, detail, lastId, count);
                        }
                    });
}

void AnalyticsDelivery::Answered(bool acknowledged, const std::string& detail, std::int64_t lastId,
                                 std::size_t count) {
    inFlight = false;
    // An acknowledged batch that can't be removed counts as a failure and backs off too.
    if (acknowledged && queue.Acknowledge(lastId)) {
        backoff.Succeeded();
        delivered += static_cast<std::int64_t>(count);
        lastResult = "ok";
        nextAttempt = now;
        return;
    }
    // Recorded before Wait is read, so the delay includes this failure.
    backoff.Failed();
    lastResult = acknowledged ? "acknowledged events could not be removed" : detail;
    nextAttempt = now + backoff.Wait();
    engine::Log::Warning("Analytics delivery failed (" + lastResult + "); next try in " +
                         std::to_string(static_cast<int>(backoff.Wait())) + " s");
}

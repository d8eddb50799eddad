#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/flow/Singleton.h"

class AnalyticsDelivery;
class AnalyticsQueue;
class AnalyticsTransport;

// Where both analytics wrappers put their events: numbered and announced (the events file writes
// them), stamped with the session and the time, appended to the durable queue and delivered
// from it in the background of the frames.
class AnalyticsPipeline : public engine::Behaviour, public Singleton<AnalyticsPipeline> {
public:
    static constexpr std::string_view TypeName = "AnalyticsPipeline";
    static engine::Event<const nlohmann::json&> OnRecorded;

    AnalyticsPipeline();
    ~AnalyticsPipeline() override;

    // The queue's database in the folder; false (logged) when it cannot be used, and events are
    // then only announced.
    bool OpenQueue(const std::filesystem::path& folder);
    void SetTransport(std::unique_ptr<AnalyticsTransport> transport);
    void Record(nlohmann::json event);

    AnalyticsQueue* Queue() const { return queue.get(); }
    AnalyticsDelivery* Delivery() const { return delivery.get(); }
    // The snapshot's analytics member.
    nlohmann::json Snapshot() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<AnalyticsQueue> queue;
    std::unique_ptr<AnalyticsDelivery> delivery;
    std::unique_ptr<AnalyticsTransport> pendingTransport;
    std::string installId;
    std::string sessionId;
    std::int64_t sequence = 0;
};

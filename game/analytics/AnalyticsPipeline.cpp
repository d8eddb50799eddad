#include "game/analytics/AnalyticsPipeline.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/analytics/AnalyticsDelivery.h"
#include "game/analytics/AnalyticsQueue.h"
#include "game/analytics/AnalyticsTransport.h"
#include "game/persistence/CustomPrefs.h"

engine::Event<const nlohmann::json&> AnalyticsPipeline::OnRecorded;

namespace {

constexpr const char* InstallKey = "AnalyticsInstallId";

std::string RandomHex() {
    std::random_device device;
    std::string text;
    for (int word = 0; word < 4; ++word) {
        char chunk[9];
        std::snprintf(chunk, sizeof chunk, "%08x", static_cast<unsigned>(device()));
        text += chunk;
    }
    return text;
}

// An install keeps its id in the store, so the collector can join the sessions of one player.
std::string InstallId() {
    std::string id = CustomPrefs::GetString(InstallKey);
    if (id.size() != 32 || id.find_first_not_of("0123456789abcdef") != std::string::npos) {
        id = RandomHex();
        CustomPrefs::SetString(InstallKey, id);
    }
    return id;
}

}  // namespace

AnalyticsPipeline::AnalyticsPipeline() : sessionId(RandomHex()) {}

AnalyticsPipeline::~AnalyticsPipeline() = default;

void AnalyticsPipeline::Awake() {
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
    }
}

void AnalyticsPipeline::OnDestroy() {
    HandleOnDestroy(this);
}

bool AnalyticsPipeline::OpenQueue(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / AnalyticsQueue::FileName;
    std::string error;
    bool inUse = false;
    queue = AnalyticsQueue::Open(file, error, AnalyticsQueue::DefaultCapacity, &inUse);
    std::error_code ignored;
    // Another game on the same folder holds its queue for its run: setting that aside would
    // strand the other game's events, so this run keeps none instead.
    if (!queue && inUse) {
        engine::Log::Error("Analytics queue " + file.string() +
                           " is in use by another run of the game, events are not kept: " + error);
        delivery.reset();
        return false;
    }
    if (!queue && std::filesystem::is_regular_file(file, ignored)) {
        // A damaged queue would stop analytics for good; its events are kept aside instead.
        engine::Log::Error("Analytics queue set aside as " + file.string() + ".damaged: " + error);
        std::filesystem::rename(file, file.string() + ".damaged", ignored);
        std::filesystem::remove(file.string() + "-wal", ignored);
        std::filesystem::remove(file.string() + "-shm", ignored);
        error.clear();
        queue = AnalyticsQueue::Open(file, error);
    }
    if (!queue) {
        engine::Log::Error("Analytics queue cannot be used, events are not kept: " + error);
        delivery.reset();
        return false;
    }
    installId = InstallId();
    delivery = std::make_unique<AnalyticsDelivery>(*queue, installId);
    if (pendingTransport) {
        delivery->SetTransport(std::move(pendingTransport));
    }
    return true;
}

void AnalyticsPipeline::SetTransport(std::unique_ptr<AnalyticsTransport> transport) {
    if (delivery) {
        delivery->SetTransport(std::move(transport));
    } else {
        pendingTransport = std::move(transport);
    }
}

void AnalyticsPipeline::Record(nlohmann::json event) {
    // Announced before the session and the clock are stamped on, so two runs of one script
    // write the same events file.
    event["sequence"] = ++sequence;
    OnRecorded.Raise(event);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    event["session"] = sessionId;
    event["clientTime"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    if (queue) {
        queue->Enqueue(event.dump());
    }
}

void AnalyticsPipeline::Update() {
    if (delivery) {
        delivery->Poll(engine::Time::realtimeAsDouble());
    }
}

nlohmann::json AnalyticsPipeline::Snapshot() const {
    if (!queue) {
        return nlohmann::json{{"queue", "closed"}};
    }
    return nlohmann::json{
        {"queueLength", queue->Length()},        {"dropped", queue->Dropped()},
        {"collector", delivery->HasTransport()}, {"inFlight", delivery->InFlight()},
        {"delivered", delivery->Delivered()},    {"retryWait", delivery->RetryWait()},
        {"lastDelivery", delivery->LastResult()}};
}

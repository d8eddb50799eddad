// What the main thread pays to record one analytics event: the stamped JSON, the announcement
// and the committed append to the durable queue.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/analytics/AnalyticsQueue.h"
#include "game/analytics/GaManager.h"

namespace {

std::filesystem::path BenchFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("coaster-analytics-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_RecordLevelStart(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    {
        engine::Runtime runtime(std::make_unique<engine::ManualClock>());
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        // A cap above the run's count: the measure is the append, not the drop.
        AnalyticsPipeline& pipeline = systems.AddComponent<AnalyticsPipeline>();
        pipeline.OpenQueue(folder);
        GaManager& ga = systems.AddComponent<GaManager>();
        int index = 0;
        for (auto _ : state) {
            ga.LevelStart("Level", index++ % 500);
        }
        state.counters["queued"] = static_cast<double>(pipeline.Queue()->Length());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordLevelStart)->Iterations(5000);

void BM_RecordAtTheCap(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    {
        std::string error;
        auto queue = AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error, 1000);
        for (int i = 0; i < 1000; ++i) {
            queue->Enqueue(R"({"kind":"design","event":"LvlRestart","value":2})");
        }
        for (auto _ : state) {
            queue->Enqueue(R"({"kind":"design","event":"LvlRestart","value":2})");
        }
        state.counters["dropped"] = static_cast<double>(queue->Dropped());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordAtTheCap)->Iterations(2000);

}  // namespace

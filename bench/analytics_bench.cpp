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
#include "game/analytics/AdAnalyticsWrappers.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/analytics/AnalyticsQueue.h"
#include "game/analytics/FireManager.h"
#include "game/analytics/GaManager.h"

namespace {

// The main thread's budget for one event; the label puts it beside each figure.
constexpr const char* Aim = "aim: under 20 us an event";

// The process id in the name keeps two runs at the same time from sharing a queue. Each benchmark
// removes the folder at its end, so the next one starts on an empty queue.
std::filesystem::path BenchFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("coaster-analytics-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_RecordLevelStart(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    {
        // The inner block ends the runtime before the folder below it is removed.
        engine::Runtime runtime(std::make_unique<engine::ManualClock>());
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        // A cap above the run's count: the measure is the append, not the drop.
        AnalyticsPipeline& pipeline = systems.AddComponent<AnalyticsPipeline>();
        pipeline.OpenQueue(folder);
        GaManager& ga = systems.AddComponent<GaManager>();
        int index = 0;
        for (auto _ : state) {
            // The level index cycles through 0 to 499, so 5000 iterations pass each value ten
            // times.
            ga.LevelStart("Level", index++ % 500);
        }
        state.counters["queued"] = static_cast<double>(pipeline.Queue()->Length());
        state.SetLabel(Aim);
    }
    std::filesystem::remove_all(folder);
}
// The count is fixed because each iteration adds to the queue: a count chosen by the library would
// change the queue's length from run to run.
BENCHMARK(BM_RecordLevelStart)->Iterations(5000);

// A paid impression as the ad manager reports it: two events, "ad_impression" and "AdRev:…".
void BM_RecordAdRevenue(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    {
        engine::Runtime runtime(std::make_unique<engine::ManualClock>());
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        AnalyticsPipeline& pipeline = systems.AddComponent<AnalyticsPipeline>();
        pipeline.OpenQueue(folder);
        systems.AddComponent<GaManager>();
        FireManager& fire = systems.AddComponent<FireManager>();
        // Frames run only when asked for on this thread, so the check is given them here, before
        // timing starts. FireManager has to be ready by the first timed event.
        while (!fire.DependencyChecked()) {
            runtime.Frame();
        }
        AdAnalyticsWrappers sink;
        // One iteration makes both calls, so its time stands for two events: the aim of 20 us an
        // event allows 40 us here.
        for (auto _ : state) {
            sink.RevenuePaidEvent(0.0035, "USD", "max-video-1", "Rewarded", "max");
            sink.AdRev("Rewarded", "MAX", 0.0035);
        }
        state.counters["queued"] = static_cast<double>(pipeline.Queue()->Length());
        state.SetLabel("two events; " + std::string(Aim));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordAdRevenue)->Iterations(2000);

// Measures an append to a queue that is already full. The first 1000 entries, put in before
// timing, reach the cap given to Open, so each timed Enqueue meets the full queue. The dropped
// counter shows how many entries that cost.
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
        state.SetLabel(Aim);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordAtTheCap)->Iterations(2000);

}  // namespace

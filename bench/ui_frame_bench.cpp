#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "alloc/AllocationCounter.h"
#include "alloc/AllocationSites.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenStage.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameManager.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PopupCoinsManager.h"

namespace {

// The headless game on the manual clock as a level ends: the game object, the interface with
// its screens and, when asked, the win panel. A frame is the runtime's frame and the interface's
// draw list, which a window would then hand to the batcher.
class WinPanelWorld {
public:
    static constexpr int Coins = 30;
    // A burst of 30 coins is fully in the air from its 36th frame (spaced 0.02 s) until its
    // first coin lands in the 90th (0.5 s pop and 1.0 s flight).
    static constexpr int AllFlyingFrom = 37;
    static constexpr int AllFlyingUntil = 89;

    explicit WinPanelWorld(bool withInterface) {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210");
        interface = std::make_unique<engine::UISystem>();
        interface->SetScreenSize({1080.0f, 1920.0f});
        input = std::make_unique<engine::InputSystem>();
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::TweenStage::Install(*runtime);
        runtime->SetStage(engine::FrameStage::Input, [this] { input->Update(); });
        engine::GameObject::Create("Systems").AddComponent<GameManager>();
        if (withInterface) {
            ui = &engine::GameObject::Create("GameUIManager").AddComponent<GameUIManager>();
        }
        Frames(120);  // past the opening fade
        if (ui) {
            ui->HandleWinUI(500);
            Frames(30);
        }
    }
    ~WinPanelWorld() {
        runtime.reset();
        input.reset();
        interface.reset();
        engine::Prefs::Install(nullptr);
        AdvancedEncryptor::Reset();
    }

    void Frame() {
        runtime->Frame();
        list.Clear();
        interface->BuildDrawList(list);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // A new burst, run until every coin of it is in the air.
    void LaunchCoins() {
        Frames(AllFlyingUntil);  // the burst before has landed
        ui->GetPopupCoinsManager()->SpawnCoins(Coins);
        Frames(AllFlyingFrom);
    }
    std::size_t CoinsShown() const {
        return ui->GetPopupCoinsManager()->GetCoinsParent()->childCount();
    }

private:
    std::unique_ptr<engine::UISystem> interface;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Ref<GameUIManager> ui;
    engine::UIDrawList list;
};

// A counted frame's allocations; their call sites are printed after the run when there are any.
long long CountedFrame(WinPanelWorld& world) {
    const long long before = AllocationCounter::Count(AllocationCounter::New);
    AllocationCounter::StartRecording();
    world.Frame();
    AllocationCounter::StopRecording();
    return AllocationCounter::Count(AllocationCounter::New) - before;
}

void Report(benchmark::State& state, const char* name, long long frameAllocations,
            long long frames) {
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(frameAllocations) / static_cast<double>(frames) : 0.0;
    if (frameAllocations > 0) {
        std::printf("  %s: operator new call sites\n", name);
        AllocationSites::Print(stdout, AllocationCounter::New, frames, 12);
        std::fflush(stdout);
    }
}

// The frame with no interface at all: what the interface's cost is measured against.
void BM_FrameWithoutInterface(benchmark::State& state) {
    AllocationCounter::Prepare();
    WinPanelWorld world(false);
    AllocationCounter::ClearStacks();
    long long counted = 0;
    long long frames = 0;
    for (auto _ : state) {
        counted += CountedFrame(world);
        ++frames;
    }
    Report(state, "without interface", counted, frames);
}

void BM_FrameWithWinPanel(benchmark::State& state) {
    AllocationCounter::Prepare();
    WinPanelWorld world(true);
    AllocationCounter::ClearStacks();
    long long counted = 0;
    long long frames = 0;
    for (auto _ : state) {
        counted += CountedFrame(world);
        ++frames;
    }
    Report(state, "win panel", counted, frames);
}

// Only frames with all 30 coins in the air are timed; the rest of each burst runs paused.
void BM_FrameWithWinPanelAnd30Coins(benchmark::State& state) {
    AllocationCounter::Prepare();
    WinPanelWorld world(true);
    world.LaunchCoins();
    AllocationCounter::ClearStacks();
    state.counters["coins"] = static_cast<double>(world.CoinsShown());
    int inFlight = WinPanelWorld::AllFlyingFrom;
    long long counted = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (inFlight == WinPanelWorld::AllFlyingUntil) {
            state.PauseTiming();
            world.LaunchCoins();
            inFlight = WinPanelWorld::AllFlyingFrom;
            state.ResumeTiming();
        }
        counted += CountedFrame(world);
        ++frames;
        ++inFlight;
    }
    Report(state, "win panel and 30 coins", counted, frames);
}

}  // namespace

BENCHMARK(BM_FrameWithoutInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithWinPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithWinPanelAnd30Coins)->Unit(benchmark::kMicrosecond);

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "alloc/AllocationCounter.h"
#include "alloc/AllocationSites.h"
#include "alloc/GameFrameWorld.h"

// Heap allocations per frame of the real game in its steady state, aim 0: on level 1 and on a
// full 16 x 16 level, headless and in a window (SDL_VIDEODRIVER=offscreen draws it with Mesa).
// A run first plays 6 s, past the opening fade and the first idle cycles; "Idle" then counts
// frames with the figures swaying, "Walking" the frames after taps on the front row while the
// passengers walk to the cars or the line (the frames that take the taps are counted apart).
// When a frame allocates, the call sites follow the table, most frequent first.

namespace {

constexpr int WarmUpFrames = 360;
constexpr int IdleFrames = 600;
constexpr int Taps = 3;
constexpr int FramesPerTap = 120;
constexpr int SitesShown = 12;

enum Level { LevelOne, Full16x16 };
enum Mode { Headless, Windowed };

std::string LevelsPath(Level level) {
    if (level == LevelOne) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    for (const std::filesystem::path& folder :
         {executable.parent_path() / ".." / ".." / "bench", std::filesystem::path("bench")}) {
        const std::filesystem::path file = folder / "levels" / "full16x16.json";
        if (std::filesystem::exists(file, error)) {
            return file.lexically_normal().string();
        }
    }
    return "bench/levels/full16x16.json";
}

const char* Name(Level level, Mode mode) {
    if (level == LevelOne) {
        return mode == Headless ? "level 1, headless" : "level 1, window";
    }
    return mode == Headless ? "16x16, headless" : "16x16, window";
}

// A frame's allocations of each kind.
struct FrameAllocations {
    long long cpp = 0;
    long long c = 0;
    FrameAllocations& operator+=(const FrameAllocations& other) {
        cpp += other.cpp;
        c += other.c;
        return *this;
    }
};

FrameAllocations CountNow() {
    return {AllocationCounter::Count(AllocationCounter::New),
            AllocationCounter::Count(AllocationCounter::Malloc)};
}

FrameAllocations Since(const FrameAllocations& before) {
    const FrameAllocations now = CountNow();
    return {now.cpp - before.cpp, now.c - before.c};
}

// One frame counted: its allocations and, for the site tables, their stacks.
FrameAllocations CountedFrame(GameFrameWorld& world) {
    const FrameAllocations before = CountNow();
    AllocationCounter::StartRecording();
    world.Frame();
    AllocationCounter::StopRecording();
    return Since(before);
}

void Report(benchmark::State& state, const char* what, Level level, Mode mode,
            const FrameAllocations& allocations, long long frames) {
    const auto perFrame = [frames](long long count) {
        return static_cast<double>(count) / static_cast<double>(std::max(1LL, frames));
    };
    state.counters["new/frame"] = perFrame(allocations.cpp);
    state.counters["malloc/frame"] = perFrame(allocations.c);
    if (allocations.cpp > 0) {
        std::printf("  %s (%s): operator new call sites\n", what, Name(level, mode));
        AllocationSites::Print(stdout, AllocationCounter::New, frames, SitesShown);
    }
    if (allocations.c > 0) {
        std::printf("  %s (%s): malloc call sites (C libraries, GL driver)\n", what,
                    Name(level, mode));
        AllocationSites::Print(stdout, AllocationCounter::Malloc, frames, SitesShown / 2);
    }
    std::fflush(stdout);
}

void BM_Idle(benchmark::State& state) {
    const auto level = static_cast<Level>(state.range(0));
    const auto mode = static_cast<Mode>(state.range(1));
    AllocationCounter::Prepare();
    GameFrameWorld world(LevelsPath(level), mode == Windowed);
    if (!world.Running()) {
        state.SkipWithError("the game did not start");
        return;
    }
    world.Frames(WarmUpFrames);
    AllocationCounter::ClearStacks();
    FrameAllocations allocations;
    long long frames = 0;
    for (auto _ : state) {
        allocations += CountedFrame(world);
        ++frames;
    }
    Report(state, "Idle", level, mode, allocations, frames);
}

void BM_Walking(benchmark::State& state) {
    const auto level = static_cast<Level>(state.range(0));
    const auto mode = static_cast<Mode>(state.range(1));
    AllocationCounter::Prepare();
    GameFrameWorld world(LevelsPath(level), mode == Windowed);
    if (!world.Running()) {
        state.SkipWithError("the game did not start");
        return;
    }
    world.Frames(WarmUpFrames);
    AllocationCounter::ClearStacks();
    FrameAllocations allocations;
    FrameAllocations tapAllocations;
    long long frames = 0;
    long long taps = 0;
    for (auto _ : state) {
        if (frames % FramesPerTap == 0) {
            state.PauseTiming();
            const FrameAllocations before = CountNow();
            world.Run("tap-cell 0 " + std::to_string(taps++));
            tapAllocations += Since(before);
            state.ResumeTiming();
        }
        allocations += CountedFrame(world);
        ++frames;
    }
    state.counters["new/tap"] =
        static_cast<double>(tapAllocations.cpp) / static_cast<double>(std::max(1LL, taps));
    Report(state, "Walking", level, mode, allocations, frames);
}

void Levels(benchmark::internal::Benchmark* benchmark) {
    for (const int mode : {Headless, Windowed}) {
        for (const int level : {LevelOne, Full16x16}) {
            benchmark->Args({level, mode});
        }
    }
    benchmark->ArgNames({"level16x16", "window"});
}

}  // namespace

BENCHMARK(BM_Idle)->Apply(Levels)->Iterations(IdleFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walking)->Apply(Levels)->Iterations(Taps* FramesPerTap)->Unit(benchmark::kMicrosecond);

/*
 * Measures what tweens cost: updating them, killing them and the heap allocations of starting
 * them, beside a floor loop that does only the least work. TweenWorld supplies the objects and
 * starts one endless tween of the chosen kind on each. Each benchmark creates its Runtime first,
 * because the objects and the current TweenManager are reached through global calls after it.
 * Times are summed from the thread's CPU clock and reported as counters, while allocations are
 * read as differences of one global count.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenManager.h"

// Every heap allocation of this program is counted, so a benchmark can tell how many a start
// costs. The replacements stay out of line, so the compiler does not pair an inlined free with a
// new expression.
namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

// malloc(0) may return null, which would look like a failure here, so an empty request asks for
// one byte. Memory from here comes from malloc, so each matching delete below has to hand it to
// free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Goes through the single form, so an array counts as one allocation.
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// The thread's own CPU time, so other work on a busy machine does not count.
double CpuNanos() {
    // Seconds and nanoseconds are joined into one figure: 2 s and 500 ns give 2000000500. Only
    // differences between two calls on the same thread mean anything.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The aims are only reported beside the results; missing one fails nothing.
constexpr double AimNanosPerTween = 10.0;
constexpr double AimAllocationsPerStart = 0.0;
constexpr float Frame = 1.0f / 60.0f;

enum class Kind { To, LocalMove, MoveY, ShakePosition, Sequence };

// A world of `count` objects, one tween each, all endless so every frame moves all of them.
class TweenWorld {
public:
    // The values get their full size here and are not resized later, since To tweens keep raw
    // pointers to the elements. The Runtime must exist before this constructor creates its
    // objects.
    explicit TweenWorld(int count) : values(static_cast<std::size_t>(count), 0.0f) {
        objects.reserve(values.size());
        for (int i = 0; i < count; ++i) {
            objects.push_back(&engine::GameObject::Create("Tweened"));
        }
    }

    void Start(Kind kind, int i) {
        engine::Transform& t = objects[static_cast<std::size_t>(i)]->transform();
        // Spreads the durations over 1 to 7 seconds, so the loops end in different frames: i = 9
        // gives 1 + 9 % 7 = 3.
        const float seconds = 1.0f + static_cast<float>(i % 7);
        switch (kind) {
            case Kind::To: {
                // The lambdas capture the element's address by value, so they stay valid after
                // this function returns, for as long as the vector lives.
                float* value = &values[static_cast<std::size_t>(i)];
                engine::Tween::To<float>(
                    owner.Watch(), [value] { return *value; },
                    [value](const float& v) { *value = v; }, 1.0f, seconds)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
            case Kind::LocalMove:
                engine::TransformTween::LocalMove(t, {0.0f, 1.0f, 0.0f}, seconds)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case Kind::MoveY:
                engine::TransformTween::MoveY(t, 1.0f, seconds)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case Kind::ShakePosition:
                engine::TransformTween::ShakePosition(t, seconds, engine::ShakeSettings{})
                    .SetLoops(-1);
                break;
            case Kind::Sequence:
                // The second leg leads back to the origin, so the sequence repeats without Yoyo.
                // One pass lasts twice the given seconds.
                engine::Tween::Sequence()
                    .Append(engine::TransformTween::LocalMove(t, {0.0f, 1.0f, 0.0f}, seconds))
                    .Append(engine::TransformTween::LocalMove(t, {0.0f, 0.0f, 0.0f}, seconds))
                    .SetLoops(-1);
                break;
        }
    }

    void StartAll(Kind kind) {
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            Start(kind, i);
        }
    }

private:
    engine::LifeToken owner;
    std::vector<float> values;
    std::vector<engine::GameObject*> objects;
};

// Nanoseconds per active tween and frame, with every tween active.
void BM_TweenUpdate(benchmark::State& state, Kind kind) {
    // The count is of objects, not of tweens inside them, so for Sequence the time per tween
    // covers the sequence together with both its legs.
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    TweenWorld world(count);
    world.StartAll(kind);
    engine::TweenManager& manager = engine::TweenManager::Current();
    // One untimed update keeps the work of a tween's first update out of the sum.
    manager.Update(Frame, Frame);
    double nanos = 0.0;
    for (auto _ : state) {
        // The clock is read once around the whole update, not per tween, so the cost of reading it
        // is spread over all of them.
        const double start = CpuNanos();
        manager.Update(Frame, Frame);
        nanos += CpuNanos() - start;
    }
    // For example, 12000000 ns over 1000 iterations of 1000 tweens is 12 ns per tween, and x_aim
    // is then 1.2.
    const double perTween =
        nanos / (static_cast<double>(state.iterations()) * static_cast<double>(count));
    state.counters["ns_per_tween"] = perTween;
    state.counters["aim_ns"] = AimNanosPerTween;
    state.counters["x_aim"] = perTween / AimNanosPerTween;
    state.counters["active"] = static_cast<double>(manager.ActiveCount());
}

// The floor under a tween's frame: what any tween of these kinds must do however it is stored,
// read from dense arrays in order with nothing else around it.
//  - FloatSetter: one call of a setter through a TweenFunction with a lerped value (To).
//  - LinkedTransform: a liveness check of the object's link and a write of its transform's local
//    position (LocalMove), the object's own memory being all that is reached.
enum class Floor { FloatSetter, LinkedTransform };

void BM_TweenFloor(benchmark::State& state, Floor floor) {
    const int count = static_cast<int>(state.range(0));
    const auto size = static_cast<std::size_t>(count);
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    // Sized up front because the setters below point into it. The data for both floors is built
    // whichever one runs, so the setup is the same.
    std::vector<float> values(size, 0.0f);
    std::vector<engine::TweenFunction<void(const float&)>> setters;
    std::vector<engine::Transform*> transforms;
    std::vector<engine::LifeWatch> links;
    for (std::size_t i = 0; i < size; ++i) {
        float* value = &values[i];
        setters.emplace_back([value](const float& v) { *value = v; });
        engine::GameObject& object = engine::GameObject::Create("Floor");
        transforms.push_back(&object.transform());
        links.push_back(object.Watch());
    }
    float progress = 0.25f;
    double nanos = 0.0;
    for (auto _ : state) {
        const double start = CpuNanos();
        // The choice is made once per iteration, outside the loops over the elements, so it adds
        // nothing per element.
        if (floor == Floor::FloatSetter) {
            for (std::size_t i = 0; i < size; ++i) {
                setters[i](progress * static_cast<float>(i % 7));
            }
        } else {
            for (std::size_t i = 0; i < size; ++i) {
                if (links[i].Alive()) {
                    transforms[i]->SetLocalPosition({0.0f, progress, 0.0f});
                }
            }
        }
        nanos += CpuNanos() - start;
        // Climbs from 0.25 in steps of 0.01 and falls back once past 0.5, so successive iterations
        // write different values.
        progress = progress > 0.5f ? 0.25f : progress + 0.01f;
        // Makes the compiler treat the written memory as read, so the stores cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_tween"] =
        nanos / (static_cast<double>(state.iterations()) * static_cast<double>(count));
}

// Killing tweens one by one from outside an update, oldest first; constant per kill when O(1).
void BM_KillOneByOne(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::LifeToken owner;
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    std::vector<engine::TweenHandle> handles(values.size());
    double nanos = 0.0;
    for (auto _ : state) {
        // Each iteration needs fresh tweens, since the last one killed its own. Starting them lies
        // before the clock is read and so is not part of the result.
        for (std::size_t i = 0; i < values.size(); ++i) {
            float* value = &values[i];
            handles[i] = engine::Tween::To<float>(
                owner.Watch(), [value] { return *value; }, [value](const float& v) { *value = v; },
                1.0f, 1.0f);
        }
        const double start = CpuNanos();
        for (const engine::TweenHandle& handle : handles) {
            handle.Kill();
        }
        const double spent = CpuNanos() - start;
        nanos += spent;
        // The library expects seconds here, hence the factor from nanoseconds. The registration
        // has to keep UseManualTime for this value to be used.
        state.SetIterationTime(spent * 1e-9);
    }
    const double perKill =
        nanos / (static_cast<double>(state.iterations()) * static_cast<double>(count));
    // At 50 ns per kill, 16384 kills take 819200 ns, reported as 0.8192 ms.
    state.counters["ms_all"] = perKill * count * 1e-6;
    state.counters["ns_per_kill"] = perKill;
}

// Heap allocations per start once the pool has held as many tweens before.
void BM_AllocationsPerStart(benchmark::State& state, Kind kind) {
    constexpr int Count = 1024;
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    TweenWorld world(Count);
    engine::TweenManager& manager = engine::TweenManager::Current();
    // This first round is not counted: it grows the storage to 1024 tweens, so the counted rounds
    // show the cost of starts alone.
    world.StartAll(kind);
    manager.KillAll();
    std::size_t counted = 0;
    std::size_t starts = 0;
    for (auto _ : state) {
        const std::size_t before = allocations.load(std::memory_order_relaxed);
        world.StartAll(kind);
        // The difference is taken before KillAll, so allocations made while killing are left out.
        counted += allocations.load(std::memory_order_relaxed) - before;
        starts += Count;
        state.PauseTiming();
        // Clears the tweens before the next round; otherwise it would start on top of them and
        // need more room than the first round made.
        manager.KillAll();
        state.ResumeTiming();
    }
    // 2048 allocations over one round of 1024 starts would give 2 per start.
    const double perStart = static_cast<double>(counted) / static_cast<double>(starts);
    state.counters["allocs_per_start"] = perStart;
    state.counters["aim"] = AimAllocationsPerStart;
}

}  // namespace

BENCHMARK_CAPTURE(BM_TweenUpdate, To, Kind::To)->Arg(1000)->Arg(10000)->Arg(65536);
BENCHMARK_CAPTURE(BM_TweenUpdate, LocalMove, Kind::LocalMove)->Arg(1000)->Arg(10000)->Arg(65536);
BENCHMARK_CAPTURE(BM_TweenUpdate, MoveY, Kind::MoveY)->Arg(1000)->Arg(10000)->Arg(65536);
BENCHMARK_CAPTURE(BM_TweenUpdate, ShakePosition, Kind::ShakePosition)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(65536);
BENCHMARK_CAPTURE(BM_TweenUpdate, Sequence, Kind::Sequence)->Arg(1000)->Arg(10000)->Arg(65536);
BENCHMARK_CAPTURE(BM_TweenFloor, FloatSetter, Floor::FloatSetter)->Arg(1000)->Arg(65536);
BENCHMARK_CAPTURE(BM_TweenFloor, LinkedTransform, Floor::LinkedTransform)->Arg(1000)->Arg(65536);
// The iterations are fixed at five because only the short kill loop counts as time: left to
// itself, the library would repeat the much longer untimed setup until enough of it added up.
BENCHMARK(BM_KillOneByOne)
    ->Arg(1000)
    ->Arg(16384)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// These take no Arg, since the number of tweens is a constant inside the function.
BENCHMARK_CAPTURE(BM_AllocationsPerStart, To, Kind::To);
BENCHMARK_CAPTURE(BM_AllocationsPerStart, LocalMove, Kind::LocalMove);
BENCHMARK_CAPTURE(BM_AllocationsPerStart, MoveY, Kind::MoveY);
BENCHMARK_CAPTURE(BM_AllocationsPerStart, ShakePosition, Kind::ShakePosition);
BENCHMARK_CAPTURE(BM_AllocationsPerStart, Sequence, Kind::Sequence);

/*
 * Times whole runtime frames in a world where each object carries one behaviour and one endless
 * move tween. The tween stage is installed before any tween starts, and the objects are made once,
 * outside the timed loop. The counters report how many of both were there.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStage.h"

namespace {

// A behaviour with a typical per-frame cost: reads time and nudges its transform.
class Spinner : public engine::Behaviour {
protected:
    void Update() override {
        engine::Transform& t = transform();
        t.SetLocalEulerAngles({0.0f, angle, 0.0f});
        angle += 90.0f * engine::Time::deltaTime();
    }

private:
    float angle = 0.0f;
};

void BM_FrameWithBehavioursAndTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::TweenStage::Install(runtime);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Spinner");
        object.AddComponent<Spinner>();
        // Durations run from 1 to 7 seconds (i = 9 gives 1 + 2 = 3), so the tweens do not all turn
        // in the same frame. Endless loops keep the load constant however many frames are timed.
        engine::TransformTween::LocalMove(object.transform(), {0.0f, 1.0f, 0.0f}, 1.0f + i % 7)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // One untimed frame takes the work done only on the first one out of the figure.
    runtime.Frame();
    for (auto _ : state) {
        runtime.Frame();
    }
    state.counters["behaviours"] = count;
    state.counters["tweens"] = static_cast<double>(engine::TweenManager::Current().ActiveCount());
}

}  // namespace

BENCHMARK(BM_FrameWithBehavioursAndTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

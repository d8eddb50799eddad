#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/LifeToken.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// What every tween handle offers: control, state and fluent settings. Handles are small values
// naming a tween; once the tween has ended (or the runtime that made it has gone) they report
// inactive and every call does nothing.
// Settings are best made before the tween first moves (delay, loops and the start of the value
// are read when it starts).
template <typename Self>
class TweenControl {
public:
    using Callback = TweenRecord::Callback;

    TweenId id() const { return tweenId; }
    bool IsActive() const {
        const TweenManager* manager = Manager();
        return manager && manager->IsActive(tweenId);
    }
    // Active and not paused.
    bool IsPlaying() const {
        const TweenManager* manager = Manager();
        return manager && manager->IsPlaying(tweenId);
    }
    // Ends the tween: only OnKill fires, or with `complete` OnComplete then OnKill.
    void Kill(bool complete = false) const {
        if (TweenManager* manager = Manager()) {
            manager->Kill(tweenId, complete);
        }
    }
    void Complete() const {
        if (TweenManager* manager = Manager()) {
            manager->Complete(tweenId);
        }
    }
    void Pause() const {
        if (TweenManager* manager = Manager()) {
            manager->Pause(tweenId);
        }
    }
    void Play() const {
        if (TweenManager* manager = Manager()) {
            manager->Play(tweenId);
        }
    }
    void Goto(float seconds) const {
        if (TweenManager* manager = Manager()) {
            manager->Goto(tweenId, seconds);
        }
    }

    // One cycle, without the delay (for a speed-based tween known once it has started).
    float Duration() const {
        const TweenClock* clock = FindClock();
        return clock ? clock->duration : 0.0f;
    }
    // Time played, without the delay, over all cycles.
    float Elapsed() const {
        const TweenClock* clock = FindClock();
        return clock ? static_cast<float>(clock->elapsed) : 0.0f;
    }
    int CompletedLoops() const {
        const TweenClock* clock = FindClock();
        if (!clock) {
            return 0;
        }
        std::int64_t done = clock->completed ? clock->cycle + 1 : clock->cycle;
        return static_cast<int>(std::min<std::int64_t>(done, std::numeric_limits<int>::max()));
    }

    Self& SetEase(Ease ease) { return SetEase(ease, DefaultOvershoot, DefaultPeriod); }
    // For back eases the overshoot, for flash eases the number of steps.
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        return SetEase(ease, overshootOrAmplitude, DefaultPeriod);
    }
    // For elastic eases amplitude and period, for flash eases steps and their weighting.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period) {
        ConfigureClock([&](TweenClock& c) { c.ease = ease; });
        return Configure(
            [&](TweenRecord& r) { r.easeShape = EaseShape::Of(overshootOrAmplitude, period); });
    }
    Self& SetDelay(float seconds) {
        return ConfigureClock([&](TweenClock& c) { c.SetDelay(seconds); });
    }
    // count -1 loops without end; 0 counts as 1.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return ConfigureClock([&](TweenClock& c) { c.SetLoops(count, type); });
    }
    // Real time ignores the time scale.
    Self& SetUpdate(TimeKind kind) {
        return ConfigureClock([&](TweenClock& c) { c.timeKind = kind; });
    }
    // The tween ends, calling nothing, as soon as the watched object is gone.
    Self& SetLink(LifeWatch watch) {
        if (TweenManager* manager = Manager()) {
            manager->SetLink(tweenId, std::move(watch));
        }
        return static_cast<Self&>(*this);
    }

    // OnStart: the first time it moves, after the delay. OnPlay: then and at every Play after
    // a Pause. OnUpdate: every frame it moves. OnStepComplete: at the end of every cycle.
    // OnComplete: at the end. OnKill: when it ends in any way but the death of its link.
    Self& OnStart(Callback fn) { return SetCallback(&TweenCallbacks::onStart, std::move(fn)); }
    Self& OnPlay(Callback fn) { return SetCallback(&TweenCallbacks::onPlay, std::move(fn)); }
    Self& OnUpdate(Callback fn) {
        ConfigureClock([](TweenClock& c) { c.updates = true; });
        return Configure([&](TweenRecord& r) { r.onUpdate = std::move(fn); });
    }
    Self& OnStepComplete(Callback fn) {
        return SetCallback(&TweenCallbacks::onStepComplete, std::move(fn));
    }
    Self& OnComplete(Callback fn) {
        return SetCallback(&TweenCallbacks::onComplete, std::move(fn));
    }
    Self& OnKill(Callback fn) { return SetCallback(&TweenCallbacks::onKill, std::move(fn)); }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : tweenId(id) {}

    // Null once the runtime that made the tween has gone; its ids find nothing in the next.
    static TweenManager* Manager() { return TweenManager::CurrentIfMade(); }
    TweenRecord* Find() const {
        TweenManager* manager = Manager();
        return manager ? manager->Find(tweenId) : nullptr;
    }
    TweenClock* FindClock() const {
        TweenManager* manager = Manager();
        return manager ? manager->FindClock(tweenId) : nullptr;
    }

    template <typename Fn>
    Self& Configure(Fn&& fn) {
        if (TweenRecord* record = Find()) {
            fn(*record);
        }
        return static_cast<Self&>(*this);
    }
    template <typename Fn>
    Self& ConfigureClock(Fn&& fn) {
        if (TweenClock* clock = FindClock()) {
            fn(*clock);
        }
        return static_cast<Self&>(*this);
    }

private:
    Self& SetCallback(Callback TweenCallbacks::*slot, Callback fn) {
        TweenManager* manager = Manager();
        if (TweenCallbacks* callbacks = manager ? manager->FindCallbacks(tweenId) : nullptr) {
            (*callbacks).*slot = std::move(fn);
        }
        return static_cast<Self&>(*this);
    }

    TweenId tweenId;
};

}  // namespace engine

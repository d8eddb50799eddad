#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/LifeToken.h"
#include "engine/core/Scheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

enum class TweenState : std::uint8_t { Free, Alive, Dead };

// One tween as the manager keeps it: its settings, where it is, its callbacks and its track.
struct TweenRecord {
    using Callback = std::function<void()>;

    // Settings.
    float duration = 0.0f;  // one cycle, without the delay; the speed while speedBased
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = DefaultOvershoot;
    float period = DefaultPeriod;
    TimeKind timeKind = TimeKind::Game;
    bool speedBased = false;
    LifeWatch link;

    // Where it is.
    std::uint32_t generation = 1;
    TweenState state = TweenState::Free;
    bool nested = false;      // owned by a sequence, which drives it
    bool captured = false;    // start values read
    bool startFired = false;  // OnStart has run
    bool playing = true;
    bool completed = false;  // reached its end with callbacks on
    float delayElapsed = 0.0f;
    double elapsed = 0.0;    // time played, without the delay, over all cycles
    std::int64_t cycle = 0;  // the cycle `elapsed` lies in

    Callback onStart;
    Callback onPlay;
    Callback onUpdate;
    Callback onStepComplete;
    Callback onComplete;
    Callback onKill;

    TweenTrack track;

    // A tween of no duration plays a single cycle whatever its loops.
    bool Endless() const { return loops < 0 && duration > 0.0f; }
    int Cycles() const { return duration > 0.0f && loops > 0 ? loops : 1; }
    // Playing time over all cycles, without the delay; infinite when endless.
    double TotalDuration() const;
    // The linked object has died: the tween must end without calling back.
    bool LinkDead() const { return link.Watching() && !link.Alive(); }
    bool IsSequence() const { return std::holds_alternative<SequenceTrack>(track); }

    void SetEase(Ease value, float overshootOrAmplitude, float periodValue);
    void SetDelay(float seconds);
    void SetLoops(int count, LoopType type);
    // Only value tweens read these; others refuse with a warning.
    void SetRelative(bool value);
    void SetReversed();
    void SetSpeedBased(bool value);
};

}  // namespace engine

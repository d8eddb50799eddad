#pragma once

#include <cstdint>

#include "engine/core/Scheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

enum class TweenState : std::uint8_t { Free, Alive, Dead };

// The part of a tween the manager reads every frame: its timing, settings and state, one cache
// line each in an array of their own so playing many tweens walks memory in order. What it
// drives, its link and its callbacks live apart; the parameters of the rarer eases too.
struct alignas(64) TweenClock {
    double elapsed = 0.0;    // time played, without the delay, over all cycles
    std::int64_t cycle = 0;  // the cycle `elapsed` lies in
    float duration = 0.0f;   // one cycle, without the delay; the speed while speed-based
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    int loops = 1;  // -1: endless
    std::uint32_t generation = 1;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TimeKind timeKind = TimeKind::Game;
    TweenState state = TweenState::Free;
    // The alternative of the track, so the frame goes straight to its values.
    std::uint8_t kind = 0;
    bool nested = false;      // owned by a sequence, which drives it
    bool captured = false;    // start values read
    bool startFired = false;  // OnStart has run
    bool playing = true;
    bool completed = false;  // reached its end with callbacks on
    bool sequence = false;
    bool updates = false;   // an OnUpdate was set, so the frame looks for it
    bool additive = false;  // the track's, copied so the frame reads one line of the track

    // A tween of no duration plays a single cycle whatever its loops.
    bool Endless() const { return loops < 0 && duration > 0.0f; }
    int Cycles() const { return duration > 0.0f && loops > 0 ? loops : 1; }
    // Playing time over all cycles, without the delay; infinite when endless.
    double TotalDuration() const;
    // Started, past its delay and playing on its own: the frame only moves it on.
    bool Running() const {
        return state == TweenState::Alive && playing && !nested && captured && startFired &&
               delayElapsed >= delay;
    }

    void SetDelay(float seconds);
    void SetLoops(int count, LoopType type);
};

static_assert(sizeof(TweenClock) == 64, "a tween's clock fills one cache line");

}  // namespace engine

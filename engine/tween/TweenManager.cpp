/*
 * Runs tweens from creation to release. Create fills a pool slot and lists it; Update walks the
 * list, using MoveOn for a tween well inside a cycle and Step for delays, first moves, cycle ends
 * and dead links. SeekTo turns a time into cycles, shown values and callbacks, and a sequence uses
 * it to drive its parts, which the frame itself skips. User code may kill tweens while it runs, so
 * generation and state are checked again afterwards, and killed records wait in `dead` until the
 * outermost Dispatch closes.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace engine {

// Marks the time user code may run. Records killed meanwhile are only released when the
// outermost dispatch ends, so no callback, getter or setter is destroyed while it runs and the
// update loop never sees its list change under it.
class TweenManager::Dispatch {
public:
    // These nest: a Kill called from a callback during Update takes the depth from 1 to 2 and back
    // to 1, so nothing is released until Update's own Dispatch ends.
    explicit Dispatch(TweenManager& manager) : manager(manager) { ++manager.dispatchDepth; }
    ~Dispatch() {
        if (--manager.dispatchDepth == 0) {
            manager.ReleaseDead();
        }
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

private:
    TweenManager& manager;
};

namespace {

// Limits the catch-up in SeekTo: going from cycle 0 to 5000 in one move starts at 4000, so the
// ends of cycles 4000 to 4999 are reported.
constexpr std::int64_t MostCyclesPerFrame = 1000;
// Short of a cycle's end by more than rounding can bridge, so time / length stays in the cycle.
constexpr double InsideCycle = 1.0 - 0x1p-40;
// How many tweens ahead the frame fetches memory, and from how many on: fewer stay in the
// cache, where fetching ahead only costs instructions.
constexpr std::size_t PrefetchAhead = 8;
constexpr std::size_t PrefetchFrom = 16384;

float TimeStep(float seconds) {
    return seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
}

const char* DescribeCallback() {
    return "A tween callback";
}
const char* DescribeTarget() {
    return "A tween's getter or setter";
}

// The eased progress of a cycle at `cycleTime`, played backwards on a yoyo's way back.
float Progress(const TweenClock& clock, const EaseShape& shape, std::int64_t cycle,
               double cycleTime) {
    // Without a duration the cycle is over at once. Otherwise, 0.5 s into cycle 1 of a 2 s yoyo
    // gives 0.25, mirrored to 0.75 before easing, so the way back retraces the same curve.
    double t = clock.duration > 0.0f ? cycleTime / clock.duration : 1.0;
    // Cycles are never negative, so the low bit tells an odd one without a division.
    if (clock.loopType == LoopType::Yoyo && (cycle & 1) != 0) {
        t = 1.0 - t;
    }
    return shape.Evaluate(clock.ease, static_cast<float>(t));
}

// How many whole changes an incremental loop has added by `cycle`.
int Increments(const TweenClock& clock, std::int64_t cycle) {
    // Cycle 0 adds nothing and cycle 2 adds two. The cap keeps the 64-bit cycle of an endless loop
    // from overflowing the int.
    if (clock.loopType != LoopType::Incremental) {
        return 0;
    }
    return static_cast<int>(std::min<std::int64_t>(cycle, std::numeric_limits<int>::max()));
}

// Shows the track of alternative `Kind` at `progress`. The clock tells the alternative, so the
// variant's own index, a cache line further on, is never read.
template <std::size_t Kind>
void ApplyKind(TweenTrack& track, const TweenClock& clock, float progress, int increments) {
    // A promise to the compiler, not a check: if `clock.kind` differs from the variant's index,
    // behaviour is undefined. Code that puts another alternative into a track must update the
    // clock too.
    if (track.index() != Kind) {
        __builtin_unreachable();
    }
    auto& t = *std::get_if<Kind>(&track);
    if constexpr (requires { t.Apply(progress, increments, clock.additive); }) {
        SafeCall([&] { t.Apply(progress, increments, clock.additive); }, DescribeTarget);
    } else if constexpr (requires { t.Apply(progress); }) {
        SafeCall([&] { t.Apply(progress); }, DescribeTarget);
    }
}

using Applier = void (*)(TweenTrack&, const TweenClock&, float, int);

template <std::size_t... Kinds>
constexpr std::array<Applier, sizeof...(Kinds)> MakeAppliers(std::index_sequence<Kinds...>) {
    return {&ApplyKind<Kinds>...};
}

// One direct function per kind, picked by the clock: a frame of many tweens of one kind calls
// the same one every time.
constexpr auto Appliers = MakeAppliers(std::make_index_sequence<std::variant_size_v<TweenTrack>>());

// Shows a track (not a sequence) at `progress`.
void Apply(TweenTrack& track, const TweenClock& clock, float progress, int increments) {
    Appliers[clock.kind](track, clock, progress, increments);
}

// Behind every item at or before `at`, so items at one time keep the order they were added in.
std::vector<SequenceTrack::Item>::iterator ItemSlot(SequenceTrack& track, double at) {
    // A binary search, so the items must stay sorted by time. With items at 0, 1, 1 and 2, a new
    // one at 1 goes to index 3.
    return std::upper_bound(track.items.begin(), track.items.end(), at,
                            [](double t, const SequenceTrack::Item& item) { return t < item.at; });
}

}  // namespace

// Ids of a manager that has gone never find anything in its successor.
TweenManager::TweenManager() : serial(++lastSerial) {}

TweenManager& TweenManager::Current() {
    return Runtime::Current().services().Get<TweenManager>();
}

TweenManager* TweenManager::CurrentIfMade() {
    return Runtime::Exists() ? Runtime::Current().services().Find<TweenManager>() : nullptr;
}

// Does not read the target's start value; that waits for Capture on the first move, so settings
// made through the handle before then still count.
TweenId TweenManager::Create(TweenTrack track, float duration, Ease ease, TimeKind timeKind) {
    std::uint32_t index = pool.Acquire();
    TweenClock& clock = pool.Clock(index);
    TweenRecord& record = pool.Record(index);
    clock.state = TweenState::Alive;
    clock.sequence = std::holds_alternative<SequenceTrack>(track);
    clock.kind = static_cast<std::uint8_t>(track.index());
    clock.additive = std::visit(
        [](const auto& t) {
            if constexpr (requires { t.additive; }) {
                return t.additive;
            } else {
                return false;
            }
        },
        track);
    record.track = std::move(track);
    clock.duration = duration;
    clock.ease = ease;
    clock.timeKind = timeKind;
    running.push_back({index, clock.generation});
    return {index, clock.generation, serial};
}

TweenId TweenManager::CreateSequence() {
    SequenceTrack track;
    track.items = pool.SpareItems();
    return Create(std::move(track), 0.0f, Ease::Linear, TimeKind::Game);
}

std::vector<Vector3> TweenManager::SpareSwings(std::size_t count) {
    return pool.SpareSwings(count);
}

// The serial is compared first, since an id from another manager may carry an index that belongs
// to a different tween here. A killed tween stops being found at once, although its slot is kept
// until the last Dispatch ends.
bool TweenManager::Living(TweenId id) const {
    return id.manager == serial && pool.Holds(id.index, id.generation) &&
           pool.Clock(id.index).state == TweenState::Alive;
}

TweenRecord* TweenManager::Find(TweenId id) {
    return Living(id) ? &pool.Record(id.index) : nullptr;
}

TweenCallbacks* TweenManager::FindCallbacks(TweenId id) {
    return Living(id) ? &pool.Callbacks(id.index) : nullptr;
}

TweenClock* TweenManager::FindClock(TweenId id) {
    return Living(id) ? &pool.Clock(id.index) : nullptr;
}

const TweenClock* TweenManager::FindClock(TweenId id) const {
    return Living(id) ? &pool.Clock(id.index) : nullptr;
}

void TweenManager::SetLink(TweenId id, LifeWatch watch) {
    if (Living(id)) {
        pool.Hints(id.index).liveness = watch.Location();
        pool.Link(id.index) = std::move(watch);
    }
}

bool TweenManager::LinkDead(std::uint32_t index) {
    const LifeWatch& link = pool.Link(index);
    return link.Watching() && !link.Alive();
}

void TweenManager::SetTarget(TweenId id, const void* target, std::size_t bytes) {
    if (Living(id) && bytes > 0) {
        pool.Hints(id.index) = {pool.Hints(id.index).liveness, target, bytes};
    }
}

bool TweenManager::Alive(std::uint32_t index, std::uint32_t generation) const {
    const TweenClock& clock = pool.Clock(index);
    return clock.generation == generation && clock.state == TweenState::Alive;
}

// A nested tween is alive yet stale here: its sequence moves it, and its old entry in `running`
// must not move it a second time.
bool TweenManager::Stale(Entry entry) const {
    const TweenClock& clock = pool.Clock(entry.index);
    return clock.generation != entry.generation || clock.state != TweenState::Alive || clock.nested;
}

bool TweenManager::IsPlaying(TweenId id) const {
    const TweenClock* clock = FindClock(id);
    return clock && clock->playing;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(running.begin(), running.end(), [&](Entry entry) { return !Stale(entry); }));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating) {
        Log::Warning("TweenManager.Update called from inside a tween update; ignored");
        return;
    }
    float gameStep = TimeStep(deltaTime);
    float realStep = TimeStep(unscaledDeltaTime);
    updating = true;
    {
        Dispatch dispatch(*this);
        // Tweens made during this loop are appended behind `count` and first move next frame.
        const std::size_t count = running.size();
        // Stops short so the look-ahead stays inside the part being walked: with 16384 entries the
        // last fetch happens at i = 16375 and reads entry 16383.
        const std::size_t fetched = count >= PrefetchFrom ? count - PrefetchAhead : 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i < fetched) {
                pool.Prefetch(running[i + PrefetchAhead].index);
            }
            // Copied, because a tween created by a callback may make `running` reallocate.
            const Entry entry = running[i];
            TweenClock& clock = pool.Clock(entry.index);
            if (clock.generation != entry.generation) {
                continue;
            }
            const float step = clock.timeKind == TimeKind::Real ? realStep : gameStep;
            // MoveOn refuses before it has changed anything, so Step can apply the whole of the
            // same time step.
            if (!MoveOn(clock, entry.index, step)) {
                Step(entry.index, step);
            }
        }
    }
    updating = false;
}

bool TweenManager::MoveOn(TweenClock& clock, std::uint32_t index, float deltaTime) {
    if (!clock.Running() || clock.sequence || clock.completed || !(clock.duration > 0.0f)) {
        return false;
    }
    const double length = clock.duration;
    // With a 0.5 s cycle and `cycle` at 2 the limit lies just under 1.5 s. From there on Step
    // takes over, so cycle ends are left to SeekTo.
    const double time = clock.elapsed + deltaTime;
    // Well inside the current cycle, where SeekTo would find the same cycle and no end.
    if (!(time < static_cast<double>(clock.cycle + 1) * length * InsideCycle)) {
        return false;
    }
    if (LinkDead(index)) {
        return false;
    }
    TweenRecord& record = pool.Record(index);
    const std::uint32_t generation = clock.generation;
    clock.elapsed = time;
    const double cycleTime =
        std::clamp(time - static_cast<double>(clock.cycle) * length, 0.0, length);
    Apply(record.track, clock, Progress(clock, record.easeShape, clock.cycle, cycleTime),
          Increments(clock, clock.cycle));
    // Slots never move, so the clock still names this slot whatever the setter did.
    if (clock.updates && record.onUpdate && clock.generation == generation &&
        clock.state == TweenState::Alive) {
        Fire(index, record.onUpdate);
    }
    return true;
}

// The order of the tests matters. The link comes before `playing`, so a paused tween is still
// removed once its object is gone; the delay comes before Capture, so the start value is the one
// the target has when movement begins.
void TweenManager::Step(std::uint32_t index, float deltaTime) {
    TweenClock& clock = pool.Clock(index);
    if (clock.state != TweenState::Alive || clock.nested) {
        return;
    }
    if (LinkDead(index)) {
        KillRecord(index, false);
        return;
    }
    if (!clock.playing) {
        return;
    }
    if (clock.delayElapsed < clock.delay) {
        clock.delayElapsed += deltaTime;
        if (clock.delayElapsed < clock.delay) {
            return;
        }
        // Time beyond the delay is not lost: with a 0.5 s delay, 0.48 s already served and a 0.05
        // s frame, 0.03 s goes into the first move.
        deltaTime = clock.delayElapsed - clock.delay;
        clock.delayElapsed = clock.delay;
    }
    const std::uint32_t generation = clock.generation;
    if (!clock.captured) {
        Capture(index);
    }
    if (!clock.startFired && !FireStart(index)) {
        return;
    }
    SeekTo(index, clock.elapsed + deltaTime, true);
    // SeekTo only marks completion. The kill happens here because parts of a sequence pass through
    // SeekTo too and must outlive their end to be rewound.
    if (Alive(index, generation) && clock.completed) {
        KillRecord(index, true);
    }
}

// False means the tween is no longer alive and the caller must stop.
bool TweenManager::FireStart(std::uint32_t index) {
    pool.Clock(index).startFired = true;
    TweenCallbacks& callbacks = pool.Callbacks(index);
    return Fire(index, callbacks.onStart) && Fire(index, callbacks.onPlay);
}

void TweenManager::Capture(std::uint32_t index) {
    TweenClock& clock = pool.Clock(index);
    TweenRecord& record = pool.Record(index);
    // Set before the getter runs, so a Goto called from inside it does not capture again.
    clock.captured = true;
    float distance = -1.0f;
    SafeCall(
        [&] {
            std::visit(
                [&](auto& track) {
                    if constexpr (requires { track.Capture(); }) {
                        track.Capture();
                    }
                    if constexpr (requires { track.Distance(); }) {
                        distance = track.Distance();
                    }
                },
                record.track);
        },
        DescribeTarget);
    // Until now `duration` held the speed: a distance of 10 at 4 per second becomes 2.5 s. A track
    // without Distance leaves -1, which ends as a duration of 0.
    if (record.speedBased) {
        float speed = clock.duration;
        if (!(speed > 0.0f) || !std::isfinite(speed)) {
            Log::Warning("Tween speed " + std::to_string(speed) +
                         " is not above 0; the tween completes at once");
            clock.duration = 0.0f;
        } else {
            clock.duration = std::fmax(distance, 0.0f) / speed;
        }
    }
}

// With `callbacks` it reports the cycle ends on the way and may complete the tween; without, as
// for Goto or a sequence's restart, it only shows the new place.
void TweenManager::SeekTo(std::uint32_t index, double time, bool callbacks) {
    TweenClock& clock = pool.Clock(index);
    TweenRecord& record = pool.Record(index);
    const std::uint32_t generation = clock.generation;
    const double total = clock.TotalDuration();
    const double cycleLength = std::fmax(clock.duration, 0.0f);
    time = std::clamp(time, 0.0, total);
    // The end belongs to the last cycle: three cycles of 2 s at time 6 give cycle 2 with a cycle
    // time of 2, where floor(6 / 2) would name a cycle 3 that does not exist.
    const bool reachedEnd = !clock.Endless() && time >= total;
    std::int64_t cycle = 0;
    if (reachedEnd) {
        cycle = clock.Cycles() - 1;
    } else if (cycleLength > 0.0) {
        cycle = static_cast<std::int64_t>(std::floor(time / cycleLength));
        if (!clock.Endless()) {
            cycle = std::min<std::int64_t>(cycle, clock.Cycles() - 1);
        }
    }
    if (callbacks && time > clock.elapsed) {
        // Every cycle finished on the way, with the target shown as that cycle left it. A frame
        // spanning a huge number of tiny cycles reports only the last ones, so a bad duration
        // cannot stall the game.
        clock.cycle = std::max(clock.cycle, cycle - MostCyclesPerFrame);
        while (clock.cycle < cycle) {
            // Taking a tween of 1 s and 3 loops from 0 straight to 3 passes here for cycles 0 and
            // 1. The third end is reported at the bottom of the method, so OnStepComplete runs
            // three times.
            RenderAt(index, clock.cycle, cycleLength, callbacks);
            if (!Alive(index, generation)) {
                return;
            }
            ++clock.cycle;
            clock.elapsed = static_cast<double>(clock.cycle) * cycleLength;
            if (clock.sequence) {
                // A restart shows the start again; a yoyo has just come back to it.
                if (clock.loopType != LoopType::Yoyo) {
                    RenderSequence(index, 0.0, false);
                }
                // `cycle` has just been raised, so an even value means a yoyo has finished its way
                // back. After the way out its parts stay done.
                if (clock.loopType != LoopType::Yoyo || clock.cycle % 2 == 0) {
                    Rearm(index);
                }
            }
            if (!FireCycleEnd(index)) {
                return;
            }
        }
    }
    clock.cycle = cycle;
    clock.elapsed = time;
    double cycleTime =
        reachedEnd ? cycleLength
                   : std::clamp(time - static_cast<double>(cycle) * cycleLength, 0.0, cycleLength);
    RenderAt(index, cycle, cycleTime, callbacks);
    if (!Alive(index, generation)) {
        return;
    }
    if (callbacks && !Fire(index, record.onUpdate)) {
        return;
    }
    // `completed` keeps a part resting at its end from completing again on later seeks, until
    // Rearm clears it for the sequence's next cycle.
    if (!reachedEnd || !callbacks || clock.completed) {
        return;
    }
    clock.completed = true;
    if (FireCycleEnd(index)) {
        Fire(index, pool.Callbacks(index).onComplete);
    }
}

bool TweenManager::FireCycleEnd(std::uint32_t index) {
    TweenRecord& record = pool.Record(index);
    // A looping delayed call is a repeating timer: its action runs at the end of every cycle.
    if (auto* call = std::get_if<CallTrack>(&record.track); call && !Fire(index, call->action)) {
        return false;
    }
    return Fire(index, pool.Callbacks(index).onStepComplete);
}

// A sequence's eased progress becomes a time for its parts: 0.5 of 4 s asks for 2 s. An
// overshooting ease may ask for more than 4 s, which SeekChild clamps.
void TweenManager::RenderAt(std::uint32_t index, std::int64_t cycle, double cycleTime,
                            bool callbacks) {
    const TweenClock& clock = pool.Clock(index);
    TweenRecord& record = pool.Record(index);
    const float progress = Progress(clock, record.easeShape, cycle, cycleTime);
    if (auto* sequence = std::get_if<SequenceTrack>(&record.track)) {
        RenderSequence(index, static_cast<double>(progress) * sequence->duration, callbacks);
        return;
    }
    Apply(record.track, clock, progress, Increments(clock, cycle));
}

// The item list cannot change during these loops: callers capture the sequence before rendering
// and EditableSequence refuses a captured one, so item references stay valid while callbacks run.
void TweenManager::RenderSequence(std::uint32_t index, double time, bool callbacks) {
    TweenClock& clock = pool.Clock(index);
    TweenRecord& record = pool.Record(index);
    const std::uint32_t generation = clock.generation;
    SequenceTrack& sequence = std::get<SequenceTrack>(record.track);
    const double from = sequence.renderedTime;
    sequence.renderedTime = time;
    const std::size_t count = sequence.items.size();
    if (time >= from) {
        for (std::size_t i = 0; i < count; ++i) {
            SequenceTrack::Item& item = sequence.items[i];
            if (item.child.generation == 0) {
                if (!item.fired && time >= item.at) {
                    // Marked even with callbacks off, so a callback that Goto jumped over does not
                    // run late on the next frame.
                    item.fired = true;
                    if (callbacks && !Fire(index, item.callback)) {
                        return;
                    }
                }
            } else {
                SeekChild(item.child, time, item.at, callbacks);
            }
            if (!Alive(index, generation)) {
                return;
            }
        }
        return;
    }
    // Going back: undo in reverse order, so the earliest part's start wins. Callbacks and parts
    // already done stay done (an overshooting ease may dip back); a new cycle re-arms them.
    for (std::size_t i = count; i-- > 0;) {
        const SequenceTrack::Item& item = sequence.items[i];
        if (item.child.generation != 0) {
            SeekChild(item.child, time, item.at, callbacks);
        }
        if (!Alive(index, generation)) {
            return;
        }
    }
}

// At sequence time 5 a part placed at 3 with a 0.5 s delay is 1.5 s in; a negative result means
// its turn has not come. The part may have been killed on its own, so its id is looked up on each
// call.
void TweenManager::SeekChild(TweenId child, double sequenceTime, double at, bool callbacks) {
    TweenClock* clock = FindClock(child);
    if (!clock) {
        return;
    }
    const std::uint32_t index = child.index;
    if (LinkDead(index)) {
        KillRecord(index, false);
        return;
    }
    const double total = clock->TotalDuration();
    // The same sum that placed the part, so the sequence's last moment is the part's end exactly.
    const bool pastEnd = sequenceTime >= at + (clock->delay + total);
    const double time = pastEnd ? total : sequenceTime - at - clock->delay;
    if (!clock->captured) {
        // Left uncaptured until its turn, so it starts from the value that earlier parts have left
        // in the target.
        if (time < 0.0) {
            return;
        }
        Capture(index);
    }
    const double clamped = std::clamp(time, 0.0, total);
    // Parts that did not move are left alone, so a finished part does not overwrite the parts
    // after it that drive the same value.
    if (clock->startFired && clamped == clock->elapsed && (clock->completed || clamped < total)) {
        return;
    }
    if (callbacks && time >= 0.0 && !clock->startFired && !FireStart(index)) {
        return;
    }
    SeekTo(index, clamped, callbacks);
}

// Lets callbacks and completions happen again in the next cycle, down through nested sequences.
// `startFired` is kept, so a part's OnStart is not repeated with each loop.
void TweenManager::Rearm(std::uint32_t index) {
    auto* sequence = std::get_if<SequenceTrack>(&pool.Record(index).track);
    if (!sequence) {
        return;
    }
    for (SequenceTrack::Item& item : sequence->items) {
        item.fired = false;
        if (TweenClock* child = FindClock(item.child)) {
            child->completed = false;
            Rearm(item.child.index);
        }
    }
}

// Jumps to the end, so the tween's own OnStart and OnStepComplete are not run on the way; a
// delayed call still gets its action. An endless tween finishes the cycle it is in.
void TweenManager::Finish(std::uint32_t index) {
    TweenClock& clock = pool.Clock(index);
    TweenRecord& record = pool.Record(index);
    const std::uint32_t generation = clock.generation;
    if (LinkDead(index)) {
        KillRecord(index, false);
        return;
    }
    if (!clock.captured) {
        Capture(index);
    }
    clock.delayElapsed = clock.delay;
    // Read after Capture, which may have turned a speed into the real duration.
    const double cycleLength = std::fmax(clock.duration, 0.0f);
    std::int64_t cycle = clock.Endless() ? clock.cycle : clock.Cycles() - 1;
    clock.cycle = cycle;
    clock.elapsed = static_cast<double>(cycle + 1) * cycleLength;
    // With two yoyo cycles the last is cycle 1, whose full time mirrors to progress 0, so the
    // target finishes back at its start.
    RenderAt(index, cycle, cycleLength, true);
    if (!Alive(index, generation)) {
        return;
    }
    clock.completed = true;
    if (auto* call = std::get_if<CallTrack>(&record.track); call && !Fire(index, call->action)) {
        return;
    }
    if (Fire(index, pool.Callbacks(index).onComplete)) {
        KillRecord(index, true);
    }
}

// Marks the tween dead and queues its slot, while the record stays intact for code still using it.
// Callers must hold a Dispatch, whose end does the release. Marking first makes a Kill from inside
// OnKill find nothing.
void TweenManager::KillRecord(std::uint32_t index, bool fireOnKill) {
    TweenClock& clock = pool.Clock(index);
    TweenRecord& record = pool.Record(index);
    if (clock.state != TweenState::Alive) {
        return;
    }
    clock.state = TweenState::Dead;
    // The entry of a nested tween was already counted as stale by Place.
    if (!clock.nested) {
        ++staleEntries;
    }
    dead.push_back(index);
    if (auto* sequence = std::get_if<SequenceTrack>(&record.track)) {
        // Parts die before their sequence's own OnKill runs.
        for (std::size_t i = 0; i < sequence->items.size(); ++i) {
            if (Find(sequence->items[i].child)) {
                KillRecord(sequence->items[i].child.index, fireOnKill);
            }
        }
    }
    if (fireOnKill) {
        Fire(index, pool.Callbacks(index).onKill);
    }
}

// Returns whether the tween is still alive afterwards; an empty slot just reports the state.
bool TweenManager::Fire(std::uint32_t index, TweenRecord::Callback& slot) {
    TweenClock& clock = pool.Clock(index);
    const std::uint32_t generation = clock.generation;
    if (!slot) {
        return clock.state == TweenState::Alive;
    }
    if (LinkDead(index)) {
        KillRecord(index, false);
        return false;
    }
    // Run a moved-out copy, so the callback may replace itself or kill its tween meanwhile.
    TweenRecord::Callback callback = std::move(slot);
    // Emptied so that a callback set during the call can be recognised below and kept; otherwise
    // the old one goes back for the next frame or cycle.
    slot = nullptr;
    SafeCall(callback, DescribeCallback);
    if (clock.generation == generation && !slot) {
        slot = std::move(callback);
    }
    return Alive(index, generation);
}

void TweenManager::ReleaseDead() {
    // Destroying a record's callables may run destructors that kill more tweens. The Dispatch of
    // such a kill ends up here again and returns at the flag, and the loop below picks up the new
    // indices from `dead`.
    if (releasingDead) {
        return;
    }
    releasingDead = true;
    while (!dead.empty()) {
        releasing.swap(dead);
        for (std::uint32_t index : releasing) {
            pool.Release(index);
        }
        releasing.clear();
    }
    // Compacting only once half the list is stale keeps a kill O(1) however many are running.
    if (staleEntries * 2 > running.size()) {
        // With 1000 entries, 500 stale ones are still carried along; 501 set this off.
        std::erase_if(running, [&](Entry entry) { return Stale(entry); });
        staleEntries = 0;
    }
    releasingDead = false;
}

void TweenManager::Kill(TweenId id, bool complete) {
    const TweenClock* clock = FindClock(id);
    if (!clock) {
        return;
    }
    Dispatch dispatch(*this);
    // A part cannot complete apart from its sequence, so `complete` is ignored for it and its item
    // simply finds nothing to seek afterwards.
    if (complete && !clock->nested) {
        Finish(id.index);
    } else {
        KillRecord(id.index, true);
    }
}

void TweenManager::Complete(TweenId id) {
    const TweenClock* clock = FindClock(id);
    if (!clock) {
        return;
    }
    if (clock->nested) {
        Log::Warning("A tween inside a sequence completes with its sequence; Complete ignored");
        return;
    }
    Dispatch dispatch(*this);
    Finish(id.index);
}

// The size is fixed first, so tweens created by callbacks meanwhile survive. Parts go with their
// sequence and are not counted.
int TweenManager::KillAll(bool complete) {
    Dispatch dispatch(*this);
    int count = 0;
    const std::size_t size = running.size();
    for (std::size_t i = 0; i < size; ++i) {
        const Entry entry = running[i];
        if (Stale(entry)) {
            continue;
        }
        const std::uint32_t index = entry.index;
        ++count;
        if (complete) {
            Finish(index);
        } else {
            KillRecord(index, true);
        }
    }
    return count;
}

void TweenManager::Clear() {
    Dispatch dispatch(*this);
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (!Stale(running[i])) {
            KillRecord(running[i].index, false);
        }
    }
}

void TweenManager::Pause(TweenId id) {
    if (TweenClock* clock = FindClock(id)) {
        clock->playing = false;
    }
}

void TweenManager::Play(TweenId id) {
    TweenRecord* record = Find(id);
    TweenClock* clock = FindClock(id);
    if (!record || clock->playing) {
        return;
    }
    Dispatch dispatch(*this);
    clock->playing = true;
    // Before the start OnPlay stays silent here, since FireStart will call it.
    if (clock->startFired) {
        Fire(id.index, pool.Callbacks(id.index).onPlay);
    }
}

void TweenManager::Goto(TweenId id, float seconds) {
    TweenRecord* record = Find(id);
    if (!record) {
        return;
    }
    TweenClock* clock = &pool.Clock(id.index);
    if (clock->nested) {
        Log::Warning("A tween inside a sequence moves with its sequence; Goto ignored");
        return;
    }
    if (!std::isfinite(seconds)) {
        Log::Warning("Tween Goto needs a finite time; ignored");
        return;
    }
    Dispatch dispatch(*this);
    if (LinkDead(id.index)) {
        KillRecord(id.index, false);
        return;
    }
    if (!clock->captured) {
        Capture(id.index);
    }
    clock->delayElapsed = clock->delay;
    // Even at the very end this does not complete the tween; the next Update finds it there and
    // does so, provided it is playing.
    SeekTo(id.index, std::fmax(seconds, 0.0f), false);
}

// Guards the building calls: a captured sequence is already being walked item by item, and a
// nested one was placed in its parent by the length it had then.
SequenceTrack* TweenManager::EditableSequence(TweenId sequence, const char* operation) {
    TweenRecord* record = Find(sequence);
    auto* track = record ? std::get_if<SequenceTrack>(&record->track) : nullptr;
    if (!track) {
        Log::Warning(std::string("Sequence.") + operation + ": not a living sequence; ignored");
        return nullptr;
    }
    const TweenClock* clock = &pool.Clock(sequence.index);
    if (clock->captured || clock->nested) {
        Log::Warning(std::string("Sequence.") + operation +
                     ": a sequence cannot change once it has started or is nested; ignored");
        return nullptr;
    }
    return track;
}

// Also adjusts the tween, because Place needs a finite length at once. As EditableSequence turns
// away nested sequences, two sequences cannot end up inside each other.
bool TweenManager::Adoptable(TweenId sequence, TweenId tween) {
    TweenRecord* record = Find(tween);
    if (!record) {
        Log::Warning("Sequence: the tween to add is not alive; ignored");
        return false;
    }
    TweenClock* clock = &pool.Clock(tween.index);
    if (tween == sequence || clock->nested || clock->captured) {
        Log::Warning("Sequence: a tween can join one sequence, before it starts; ignored");
        return false;
    }
    if (clock->loops < 0) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        clock->loops = 1;
    }
    if (record->speedBased) {
        Log::Warning("Sequence: a speed-based tween takes its value as a duration in a sequence");
        record->speedBased = false;
    }
    return true;
}

// Both ids must be alive, which the callers have checked. Appending a 2 s tween with a 0.5 s delay
// to a 3 s sequence puts it at 3 and makes the length 5.5.
void TweenManager::Place(TweenId sequence, double at, TweenId tween) {
    SequenceTrack& track = std::get<SequenceTrack>(Find(sequence)->track);
    TweenClock& seqClock = *FindClock(sequence);
    TweenClock& childClock = *FindClock(tween);
    childClock.nested = true;
    ++staleEntries;
    double length = childClock.delay + childClock.TotalDuration();
    track.items.insert(ItemSlot(track, at), SequenceTrack::Item{at, tween, nullptr, false});
    // Join places at this time, so a joined part starts together with the tween placed last.
    track.lastPlacedAt = at;
    track.duration = std::max(track.duration, at + length);
    // The clock gets a rounded float for timing. RenderAt multiplies by the track's double, so
    // full progress lands on the exact sum SeekChild compares with.
    seqClock.duration = static_cast<float>(track.duration);
}

void TweenManager::Append(TweenId sequence, TweenId tween) {
    if (SequenceTrack* track = EditableSequence(sequence, "Append");
        track && Adoptable(sequence, tween)) {
        Place(sequence, track->duration, tween);
    }
}

void TweenManager::Join(TweenId sequence, TweenId tween) {
    if (SequenceTrack* track = EditableSequence(sequence, "Join");
        track && Adoptable(sequence, tween)) {
        Place(sequence, track->lastPlacedAt, tween);
    }
}

void TweenManager::Insert(TweenId sequence, float at, TweenId tween) {
    if (!std::isfinite(at) || at < 0.0f) {
        Log::Warning("Sequence.Insert: time " + std::to_string(at) + " is not a time; ignored");
        return;
    }
    if (EditableSequence(sequence, "Insert") && Adoptable(sequence, tween)) {
        Place(sequence, at, tween);
    }
}

void TweenManager::AppendInterval(TweenId sequence, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Sequence.AppendInterval: " + std::to_string(seconds) +
                     " is not a time; ignored");
        return;
    }
    if (SequenceTrack* track = EditableSequence(sequence, "AppendInterval")) {
        track->duration += seconds;
        FindClock(sequence)->duration = static_cast<float>(track->duration);
    }
}

void TweenManager::PrependInterval(TweenId sequence, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Sequence.PrependInterval: " + std::to_string(seconds) +
                     " is not a time; ignored");
        return;
    }
    if (SequenceTrack* track = EditableSequence(sequence, "PrependInterval")) {
        // Everything shifts by the same amount, which keeps the items sorted for ItemSlot and the
        // next Join aligned with its partner.
        for (SequenceTrack::Item& item : track->items) {
            item.at += seconds;
        }
        track->lastPlacedAt += seconds;
        track->duration += seconds;
        FindClock(sequence)->duration = static_cast<float>(track->duration);
    }
}

void TweenManager::AppendCallback(TweenId sequence, TweenRecord::Callback callback) {
    if (!callback) {
        Log::Warning("Sequence.AppendCallback: no callback given; ignored");
        return;
    }
    if (SequenceTrack* track = EditableSequence(sequence, "AppendCallback")) {
        PlaceCallback(sequence, track->duration, std::move(callback));
    }
}

void TweenManager::InsertCallback(TweenId sequence, float at, TweenRecord::Callback callback) {
    if (!callback) {
        Log::Warning("Sequence.InsertCallback: no callback given; ignored");
        return;
    }
    if (!std::isfinite(at) || at < 0.0f) {
        Log::Warning("Sequence.InsertCallback: time " + std::to_string(at) +
                     " is not a time; ignored");
        return;
    }
    if (EditableSequence(sequence, "InsertCallback")) {
        PlaceCallback(sequence, at, std::move(callback));
    }
}

// The default TweenId has generation 0, which marks the item as a callback for RenderSequence.
// `lastPlacedAt` is left alone: after a tween at 2 and a callback at 5, Join still places at 2.
void TweenManager::PlaceCallback(TweenId sequence, double at, TweenRecord::Callback callback) {
    SequenceTrack& track = std::get<SequenceTrack>(Find(sequence)->track);
    track.items.insert(ItemSlot(track, at),
                       SequenceTrack::Item{at, TweenId{}, std::move(callback), false});
    track.duration = std::max(track.duration, at);
    FindClock(sequence)->duration = static_cast<float>(track.duration);
}

}  // namespace engine

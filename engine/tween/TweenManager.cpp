#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace engine {

// Marks the time user code may run. Records killed meanwhile are only released when the
// outermost dispatch ends, so no callback, getter or setter is destroyed while it runs and the
// update loop never sees its list change under it.
class TweenManager::Dispatch {
public:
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

constexpr std::int64_t MostCyclesPerFrame = 1000;

float TimeStep(float seconds) {
    return seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
}

const char* DescribeCallback() {
    return "A tween callback";
}
const char* DescribeTarget() {
    return "A tween's getter or setter";
}

// Behind every item at or before `at`, so items at one time keep the order they were added in.
std::vector<SequenceTrack::Item>::iterator ItemSlot(SequenceTrack& track, double at) {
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

TweenId TweenManager::Create(TweenTrack track, float duration, Ease ease, TimeKind timeKind) {
    std::uint32_t index = pool.Acquire();
    TweenRecord& record = pool.At(index);
    record.state = TweenState::Alive;
    record.track = std::move(track);
    record.duration = duration;
    record.ease = ease;
    record.timeKind = timeKind;
    running.push_back(index);
    return {index, record.generation, serial};
}

TweenRecord* TweenManager::Find(TweenId id) {
    if (id.manager != serial) {
        return nullptr;
    }
    TweenRecord* record = pool.Find(id);
    return record && record->state == TweenState::Alive ? record : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    if (id.manager != serial) {
        return nullptr;
    }
    const TweenRecord* record = pool.Find(id);
    return record && record->state == TweenState::Alive ? record : nullptr;
}

bool TweenManager::Alive(std::uint32_t index, std::uint32_t generation) const {
    const TweenRecord& record = pool.At(index);
    return record.generation == generation && record.state == TweenState::Alive;
}

bool TweenManager::IsPlaying(TweenId id) const {
    const TweenRecord* record = Find(id);
    return record && record->playing;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(running.begin(), running.end(), [&](auto i) {
        const TweenRecord& record = pool.At(i);
        return record.state == TweenState::Alive && !record.nested;
    }));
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
        std::size_t count = running.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t index = running[i];
            Step(index, pool.At(index).timeKind == TimeKind::Real ? realStep : gameStep);
        }
    }
    updating = false;
}

void TweenManager::Step(std::uint32_t index, float deltaTime) {
    TweenRecord& record = pool.At(index);
    if (record.state != TweenState::Alive || record.nested) {
        return;
    }
    if (record.LinkDead()) {
        KillRecord(index, false);
        return;
    }
    if (!record.playing) {
        return;
    }
    if (record.delayElapsed < record.delay) {
        record.delayElapsed += deltaTime;
        if (record.delayElapsed < record.delay) {
            return;
        }
        deltaTime = record.delayElapsed - record.delay;
        record.delayElapsed = record.delay;
    }
    const std::uint32_t generation = record.generation;
    if (!record.captured) {
        Capture(index);
    }
    if (!record.startFired && !FireStart(index)) {
        return;
    }
    SeekTo(index, record.elapsed + deltaTime, true);
    if (Alive(index, generation) && record.completed) {
        KillRecord(index, true);
    }
}

bool TweenManager::FireStart(std::uint32_t index) {
    TweenRecord& record = pool.At(index);
    record.startFired = true;
    return Fire(index, record.onStart) && Fire(index, record.onPlay);
}

void TweenManager::Capture(std::uint32_t index) {
    TweenRecord& record = pool.At(index);
    record.captured = true;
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
    if (record.speedBased) {
        float speed = record.duration;
        if (!(speed > 0.0f) || !std::isfinite(speed)) {
            Log::Warning("Tween speed " + std::to_string(speed) +
                         " is not above 0; the tween completes at once");
            record.duration = 0.0f;
        } else {
            record.duration = std::fmax(distance, 0.0f) / speed;
        }
    }
}

void TweenManager::SeekTo(std::uint32_t index, double time, bool callbacks) {
    TweenRecord& record = pool.At(index);
    const std::uint32_t generation = record.generation;
    const double total = record.TotalDuration();
    const double cycleLength = std::fmax(record.duration, 0.0f);
    time = std::clamp(time, 0.0, total);
    const bool reachedEnd = !record.Endless() && time >= total;
    std::int64_t cycle = 0;
    if (reachedEnd) {
        cycle = record.Cycles() - 1;
    } else if (cycleLength > 0.0) {
        cycle = static_cast<std::int64_t>(std::floor(time / cycleLength));
        if (!record.Endless()) {
            cycle = std::min<std::int64_t>(cycle, record.Cycles() - 1);
        }
    }
    if (callbacks && time > record.elapsed) {
        // Every cycle finished on the way, with the target shown as that cycle left it. A frame
        // spanning a huge number of tiny cycles reports only the last ones, so a bad duration
        // cannot stall the game.
        record.cycle = std::max(record.cycle, cycle - MostCyclesPerFrame);
        while (record.cycle < cycle) {
            RenderAt(index, record.cycle, cycleLength, callbacks);
            if (!Alive(index, generation)) {
                return;
            }
            ++record.cycle;
            record.elapsed = static_cast<double>(record.cycle) * cycleLength;
            if (record.IsSequence()) {
                // A restart shows the start again; a yoyo has just come back to it.
                if (record.loopType != LoopType::Yoyo) {
                    RenderSequence(index, 0.0, false);
                }
                if (record.loopType != LoopType::Yoyo || record.cycle % 2 == 0) {
                    Rearm(index);
                }
            }
            if (!FireCycleEnd(index)) {
                return;
            }
        }
    }
    record.cycle = cycle;
    record.elapsed = time;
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
    if (!reachedEnd || !callbacks || record.completed) {
        return;
    }
    record.completed = true;
    if (FireCycleEnd(index)) {
        Fire(index, record.onComplete);
    }
}

bool TweenManager::FireCycleEnd(std::uint32_t index) {
    TweenRecord& record = pool.At(index);
    // A looping delayed call is a repeating timer: its action runs at the end of every cycle.
    if (auto* call = std::get_if<CallTrack>(&record.track); call && !Fire(index, call->action)) {
        return false;
    }
    return Fire(index, record.onStepComplete);
}

void TweenManager::RenderAt(std::uint32_t index, std::int64_t cycle, double cycleTime,
                            bool callbacks) {
    TweenRecord& record = pool.At(index);
    double t = record.duration > 0.0f ? cycleTime / record.duration : 1.0;
    if (record.loopType == LoopType::Yoyo && cycle % 2 == 1) {
        t = 1.0 - t;
    }
    float progress =
        EvaluateEase(record.ease, static_cast<float>(t), record.overshoot, record.period);
    int increments = 0;
    if (record.loopType == LoopType::Incremental) {
        increments =
            static_cast<int>(std::min<std::int64_t>(cycle, std::numeric_limits<int>::max()));
    }
    if (auto* sequence = std::get_if<SequenceTrack>(&record.track)) {
        RenderSequence(index, static_cast<double>(progress) * sequence->duration, callbacks);
        return;
    }
    SafeCall(
        [&] {
            std::visit(
                [&](auto& track) {
                    if constexpr (requires { track.Apply(progress, increments); }) {
                        track.Apply(progress, increments);
                    } else if constexpr (requires { track.Apply(progress); }) {
                        track.Apply(progress);
                    }
                },
                record.track);
        },
        DescribeTarget);
}

void TweenManager::RenderSequence(std::uint32_t index, double time, bool callbacks) {
    TweenRecord& record = pool.At(index);
    const std::uint32_t generation = record.generation;
    SequenceTrack& sequence = std::get<SequenceTrack>(record.track);
    const double from = sequence.renderedTime;
    sequence.renderedTime = time;
    const std::size_t count = sequence.items.size();
    if (time >= from) {
        for (std::size_t i = 0; i < count; ++i) {
            SequenceTrack::Item& item = sequence.items[i];
            if (item.child.generation == 0) {
                if (!item.fired && time >= item.at) {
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

void TweenManager::SeekChild(TweenId child, double sequenceTime, double at, bool callbacks) {
    TweenRecord* record = Find(child);
    if (!record) {
        return;
    }
    const std::uint32_t index = child.index;
    if (record->LinkDead()) {
        KillRecord(index, false);
        return;
    }
    const double total = record->TotalDuration();
    // The same sum that placed the part, so the sequence's last moment is the part's end exactly.
    const bool pastEnd = sequenceTime >= at + (record->delay + total);
    const double time = pastEnd ? total : sequenceTime - at - record->delay;
    if (!record->captured) {
        if (time < 0.0) {
            return;
        }
        Capture(index);
    }
    const double clamped = std::clamp(time, 0.0, total);
    // Parts that did not move are left alone, so a finished part does not overwrite the parts
    // after it that drive the same value.
    if (record->startFired && clamped == record->elapsed &&
        (record->completed || clamped < total)) {
        return;
    }
    if (callbacks && time >= 0.0 && !record->startFired && !FireStart(index)) {
        return;
    }
    SeekTo(index, clamped, callbacks);
}

void TweenManager::Rearm(std::uint32_t index) {
    auto* sequence = std::get_if<SequenceTrack>(&pool.At(index).track);
    if (!sequence) {
        return;
    }
    for (SequenceTrack::Item& item : sequence->items) {
        item.fired = false;
        if (TweenRecord* child = Find(item.child)) {
            child->completed = false;
            Rearm(item.child.index);
        }
    }
}

void TweenManager::Finish(std::uint32_t index) {
    TweenRecord& record = pool.At(index);
    const std::uint32_t generation = record.generation;
    if (record.LinkDead()) {
        KillRecord(index, false);
        return;
    }
    if (!record.captured) {
        Capture(index);
    }
    record.delayElapsed = record.delay;
    const double cycleLength = std::fmax(record.duration, 0.0f);
    std::int64_t cycle = record.Endless() ? record.cycle : record.Cycles() - 1;
    record.cycle = cycle;
    record.elapsed = static_cast<double>(cycle + 1) * cycleLength;
    RenderAt(index, cycle, cycleLength, true);
    if (!Alive(index, generation)) {
        return;
    }
    record.completed = true;
    if (auto* call = std::get_if<CallTrack>(&record.track); call && !Fire(index, call->action)) {
        return;
    }
    if (Fire(index, record.onComplete)) {
        KillRecord(index, true);
    }
}

void TweenManager::KillRecord(std::uint32_t index, bool fireOnKill) {
    TweenRecord& record = pool.At(index);
    if (record.state != TweenState::Alive) {
        return;
    }
    record.state = TweenState::Dead;
    runningDirty = true;
    dead.push_back(index);
    if (auto* sequence = std::get_if<SequenceTrack>(&record.track)) {
        for (std::size_t i = 0; i < sequence->items.size(); ++i) {
            if (Find(sequence->items[i].child)) {
                KillRecord(sequence->items[i].child.index, fireOnKill);
            }
        }
    }
    if (fireOnKill) {
        Fire(index, record.onKill);
    }
}

bool TweenManager::Fire(std::uint32_t index, std::function<void()>& slot) {
    TweenRecord& record = pool.At(index);
    const std::uint32_t generation = record.generation;
    if (!slot) {
        return record.state == TweenState::Alive;
    }
    if (record.LinkDead()) {
        KillRecord(index, false);
        return false;
    }
    // Run a moved-out copy, so the callback may replace itself or kill its tween meanwhile.
    std::function<void()> callback = std::move(slot);
    slot = nullptr;
    SafeCall(callback, DescribeCallback);
    if (record.generation == generation && !slot) {
        slot = std::move(callback);
    }
    return Alive(index, generation);
}

void TweenManager::ReleaseDead() {
    if (releasingDead) {
        return;
    }
    releasingDead = true;
    while (runningDirty || !dead.empty()) {
        if (runningDirty) {
            runningDirty = false;
            std::erase_if(running, [&](std::uint32_t i) {
                const TweenRecord& record = pool.At(i);
                return record.state != TweenState::Alive || record.nested;
            });
        }
        releasing.swap(dead);
        for (std::uint32_t index : releasing) {
            pool.Release(index);
        }
        releasing.clear();
    }
    releasingDead = false;
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenRecord* record = Find(id);
    if (!record) {
        return;
    }
    Dispatch dispatch(*this);
    if (complete && !record->nested) {
        Finish(id.index);
    } else {
        KillRecord(id.index, true);
    }
}

void TweenManager::Complete(TweenId id) {
    TweenRecord* record = Find(id);
    if (!record) {
        return;
    }
    if (record->nested) {
        Log::Warning("A tween inside a sequence completes with its sequence; Complete ignored");
        return;
    }
    Dispatch dispatch(*this);
    Finish(id.index);
}

int TweenManager::KillAll(bool complete) {
    Dispatch dispatch(*this);
    int count = 0;
    const std::size_t size = running.size();
    for (std::size_t i = 0; i < size; ++i) {
        std::uint32_t index = running[i];
        const TweenRecord& record = pool.At(index);
        if (record.state != TweenState::Alive || record.nested) {
            continue;
        }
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
    for (std::uint32_t index : running) {
        KillRecord(index, false);
    }
}

void TweenManager::Pause(TweenId id) {
    if (TweenRecord* record = Find(id)) {
        record->playing = false;
    }
}

void TweenManager::Play(TweenId id) {
    TweenRecord* record = Find(id);
    if (!record || record->playing) {
        return;
    }
    Dispatch dispatch(*this);
    record->playing = true;
    if (record->startFired) {
        Fire(id.index, record->onPlay);
    }
}

void TweenManager::Goto(TweenId id, float seconds) {
    TweenRecord* record = Find(id);
    if (!record) {
        return;
    }
    if (record->nested) {
        Log::Warning("A tween inside a sequence moves with its sequence; Goto ignored");
        return;
    }
    if (!std::isfinite(seconds)) {
        Log::Warning("Tween Goto needs a finite time; ignored");
        return;
    }
    Dispatch dispatch(*this);
    if (record->LinkDead()) {
        KillRecord(id.index, false);
        return;
    }
    if (!record->captured) {
        Capture(id.index);
    }
    record->delayElapsed = record->delay;
    SeekTo(id.index, std::fmax(seconds, 0.0f), false);
}

SequenceTrack* TweenManager::EditableSequence(TweenId sequence, const char* operation) {
    TweenRecord* record = Find(sequence);
    auto* track = record ? std::get_if<SequenceTrack>(&record->track) : nullptr;
    if (!track) {
        Log::Warning(std::string("Sequence.") + operation + ": not a living sequence; ignored");
        return nullptr;
    }
    if (record->captured || record->nested) {
        Log::Warning(std::string("Sequence.") + operation +
                     ": a sequence cannot change once it has started or is nested; ignored");
        return nullptr;
    }
    return track;
}

bool TweenManager::Adoptable(TweenId sequence, TweenId tween) {
    TweenRecord* record = Find(tween);
    if (!record) {
        Log::Warning("Sequence: the tween to add is not alive; ignored");
        return false;
    }
    if (tween == sequence || record->nested || record->captured) {
        Log::Warning("Sequence: a tween can join one sequence, before it starts; ignored");
        return false;
    }
    if (record->loops < 0) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        record->loops = 1;
    }
    if (record->speedBased) {
        Log::Warning("Sequence: a speed-based tween takes its value as a duration in a sequence");
        record->speedBased = false;
    }
    return true;
}

void TweenManager::Place(TweenId sequence, double at, TweenId tween) {
    TweenRecord& seqRecord = *Find(sequence);
    SequenceTrack& track = std::get<SequenceTrack>(seqRecord.track);
    TweenRecord& child = *Find(tween);
    child.nested = true;
    runningDirty = true;
    double length = child.delay + child.TotalDuration();
    track.items.insert(ItemSlot(track, at), SequenceTrack::Item{at, tween, nullptr, false});
    track.lastPlacedAt = at;
    track.duration = std::max(track.duration, at + length);
    seqRecord.duration = static_cast<float>(track.duration);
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
        Find(sequence)->duration = static_cast<float>(track->duration);
    }
}

void TweenManager::PrependInterval(TweenId sequence, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Sequence.PrependInterval: " + std::to_string(seconds) +
                     " is not a time; ignored");
        return;
    }
    if (SequenceTrack* track = EditableSequence(sequence, "PrependInterval")) {
        for (SequenceTrack::Item& item : track->items) {
            item.at += seconds;
        }
        track->lastPlacedAt += seconds;
        track->duration += seconds;
        Find(sequence)->duration = static_cast<float>(track->duration);
    }
}

void TweenManager::AppendCallback(TweenId sequence, std::function<void()> callback) {
    if (!callback) {
        Log::Warning("Sequence.AppendCallback: no callback given; ignored");
        return;
    }
    if (SequenceTrack* track = EditableSequence(sequence, "AppendCallback")) {
        PlaceCallback(sequence, track->duration, std::move(callback));
    }
}

void TweenManager::InsertCallback(TweenId sequence, float at, std::function<void()> callback) {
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

void TweenManager::PlaceCallback(TweenId sequence, double at, std::function<void()> callback) {
    TweenRecord& record = *Find(sequence);
    SequenceTrack& track = std::get<SequenceTrack>(record.track);
    track.items.insert(ItemSlot(track, at),
                       SequenceTrack::Item{at, TweenId{}, std::move(callback), false});
    track.duration = std::max(track.duration, at);
    record.duration = static_cast<float>(track.duration);
}

}  // namespace engine

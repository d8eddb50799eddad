#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenFunction.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Owns every tween of the current runtime (a service of it, gone with it) and plays them once a
// frame: game-time tweens by the scaled frame time,
// real-time ones by the unscaled time. Tweens are addressed by TweenId; an id of a finished
// tween finds nothing, so handles stay safe to use. Killing one costs the same however many
// there are: the list of running tweens skips ended ones and is compacted only once they make
// up half of it.
//
// Callbacks of one tween run in the order start -> play -> update... -> step-complete ->
// complete -> kill. A tween killed while tweens are being played (from a callback, say) is
// deactivated at once and removed once playing is over. A tween linked to an object ends
// without any callback as soon as the object is gone. Tweens started during an update first
// move in the next one.
class TweenManager {
public:
    // The current runtime's manager, made on first use; stops the program without a runtime.
    static TweenManager& Current();
    // The current runtime's manager, or null when there is no runtime or it has made no tween.
    static TweenManager* CurrentIfMade();

    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);
    // Kills every tween (completing them first when asked); returns how many there were.
    int KillAll(bool complete = false);
    // Drops every tween without calling anything, for shutting a world down.
    void Clear();
    // Tweens alive outside sequences (a sequence counts once).
    std::size_t ActiveCount() const;

    TweenId Create(TweenTrack track, float duration, Ease ease, TimeKind timeKind);
    // An empty sequence, on the memory of a released one when there is one.
    TweenId CreateSequence();
    // An empty vector with the memory of a released shake's swings, for a shake of `count`.
    std::vector<Vector3> SpareSwings(std::size_t count);
    // The record and the clock of a living tween, for configuring it; null otherwise.
    TweenRecord* Find(TweenId id);
    TweenClock* FindClock(TweenId id);
    TweenCallbacks* FindCallbacks(TweenId id);
    const TweenClock* FindClock(TweenId id) const;

    // Ties a living tween to `watch`'s owner (see TweenControl::SetLink).
    void SetLink(TweenId id, LifeWatch watch);
    // The object a living tween writes every frame, fetched ahead of it.
    void SetTarget(TweenId id, const void* target, std::size_t bytes);

    bool IsActive(TweenId id) const { return Living(id); }
    bool IsPlaying(TweenId id) const;
    void Kill(TweenId id, bool complete);
    // Jumps to the end (of the current cycle when endless), then fires OnComplete and OnKill.
    // A sequence plays its content to the end, so nested tweens and callbacks still run.
    void Complete(TweenId id);
    void Pause(TweenId id);
    void Play(TweenId id);
    // Shows the tween at `seconds` into its playing time (delay left out) without any callback;
    // playing goes on from there.
    void Goto(TweenId id, float seconds);

    // Sequence building; only before the sequence starts and with tweens that have not started.
    void Append(TweenId sequence, TweenId tween);
    void Join(TweenId sequence, TweenId tween);
    void Insert(TweenId sequence, float at, TweenId tween);
    void AppendInterval(TweenId sequence, float seconds);
    void PrependInterval(TweenId sequence, float seconds);
    void AppendCallback(TweenId sequence, TweenRecord::Callback callback);
    void InsertCallback(TweenId sequence, float at, TweenRecord::Callback callback);

private:
    class Dispatch;
    // A tween in the running list; the generation tells a reused slot from the tween it held.
    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    bool Living(TweenId id) const;
    // The tween's linked object has died: it must end without calling back.
    bool LinkDead(std::uint32_t index);
    bool Alive(std::uint32_t index, std::uint32_t generation) const;
    // Ended, reused or taken into a sequence: skipped by the frame, dropped when compacting.
    bool Stale(Entry entry) const;
    // The common frame of a tween well inside a cycle; false leaves the frame to Step.
    bool MoveOn(TweenClock& clock, std::uint32_t index, float deltaTime);
    void Step(std::uint32_t index, float deltaTime);
    void Capture(std::uint32_t index);
    void SeekTo(std::uint32_t index, double time, bool callbacks);
    void RenderAt(std::uint32_t index, std::int64_t cycle, double cycleTime, bool callbacks);
    void RenderSequence(std::uint32_t index, double time, bool callbacks);
    void SeekChild(TweenId child, double sequenceTime, double at, bool callbacks);
    // Lets the callbacks and parts of a sequence run again in its next cycle.
    void Rearm(std::uint32_t index);
    void Finish(std::uint32_t index);
    void KillRecord(std::uint32_t index, bool fireOnKill);
    bool Fire(std::uint32_t index, TweenRecord::Callback& slot);
    bool FireStart(std::uint32_t index);
    bool FireCycleEnd(std::uint32_t index);
    void ReleaseDead();

    SequenceTrack* EditableSequence(TweenId sequence, const char* operation);
    bool Adoptable(TweenId sequence, TweenId tween);
    void Place(TweenId sequence, double at, TweenId tween);
    void PlaceCallback(TweenId sequence, double at, TweenRecord::Callback callback);

    static inline std::uint32_t lastSerial = 0;
    std::uint32_t serial;
    TweenPool pool;
    std::vector<Entry> running;       // top-level tweens in start order
    std::vector<std::uint32_t> dead;  // killed, waiting for the end of the dispatch
    std::vector<std::uint32_t> releasing;
    std::size_t staleEntries = 0;  // in `running`, roughly
    int dispatchDepth = 0;
    bool updating = false;
    bool releasingDead = false;
};

}  // namespace engine

#pragma once

#include <utility>

#include "engine/tween/TweenControl.h"

namespace engine {

// A handle to a sequence: nested tweens and callbacks on one timeline, driven as one tween. A
// sequence is built before it starts; the tweens added must not have started yet and then belong
// to it (their own handles report them active while the sequence lives). Endless tweens play
// once inside a sequence.
class SequenceHandle : public TweenControl<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenId id) : TweenControl(id) {}

    // At the end of the timeline.
    template <typename T>
    SequenceHandle& Append(const TweenControl<T>& tween) {
        return Build([&](TweenManager& manager) { manager.Append(id(), tween.id()); });
    }
    // At the same time as the tween appended, joined or inserted last.
    template <typename T>
    SequenceHandle& Join(const TweenControl<T>& tween) {
        return Build([&](TweenManager& manager) { manager.Join(id(), tween.id()); });
    }
    template <typename T>
    SequenceHandle& Insert(float at, const TweenControl<T>& tween) {
        return Build([&](TweenManager& manager) { manager.Insert(id(), at, tween.id()); });
    }
    SequenceHandle& AppendInterval(float seconds) {
        return Build([&](TweenManager& manager) { manager.AppendInterval(id(), seconds); });
    }
    // Moves everything already placed later by `seconds`.
    SequenceHandle& PrependInterval(float seconds) {
        return Build([&](TweenManager& manager) { manager.PrependInterval(id(), seconds); });
    }
    SequenceHandle& AppendCallback(Callback callback) {
        return Build(
            [&](TweenManager& manager) { manager.AppendCallback(id(), std::move(callback)); });
    }
    SequenceHandle& InsertCallback(float at, Callback callback) {
        return Build(
            [&](TweenManager& manager) { manager.InsertCallback(id(), at, std::move(callback)); });
    }

private:
    // Building does nothing once the runtime that made the sequence has gone.
    template <typename Fn>
    SequenceHandle& Build(Fn&& fn) {
        if (TweenManager* manager = Manager()) {
            fn(*manager);
        }
        return *this;
    }
};

}  // namespace engine

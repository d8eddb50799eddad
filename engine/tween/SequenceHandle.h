#pragma once

#include <functional>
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
        Manager().Append(id(), tween.id());
        return *this;
    }
    // At the same time as the tween appended, joined or inserted last.
    template <typename T>
    SequenceHandle& Join(const TweenControl<T>& tween) {
        Manager().Join(id(), tween.id());
        return *this;
    }
    template <typename T>
    SequenceHandle& Insert(float at, const TweenControl<T>& tween) {
        Manager().Insert(id(), at, tween.id());
        return *this;
    }
    SequenceHandle& AppendInterval(float seconds) {
        Manager().AppendInterval(id(), seconds);
        return *this;
    }
    // Moves everything already placed later by `seconds`.
    SequenceHandle& PrependInterval(float seconds) {
        Manager().PrependInterval(id(), seconds);
        return *this;
    }
    SequenceHandle& AppendCallback(std::function<void()> callback) {
        Manager().AppendCallback(id(), std::move(callback));
        return *this;
    }
    SequenceHandle& InsertCallback(float at, std::function<void()> callback) {
        Manager().InsertCallback(id(), at, std::move(callback));
        return *this;
    }
};

}  // namespace engine

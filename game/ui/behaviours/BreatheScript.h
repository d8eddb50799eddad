/*
 * Holds the settings and running tweens of a scale animation that StartTween and StopTween switch
 * on and off.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIElement.h"

// A breathing highlight: the rectangle's scale swells and settles, wider and taller out of step,
// until stopped.
class BreatheScript : public engine::Behaviour {
public:
    // Leaves no element to animate, so StartTween does nothing.
    BreatheScript() = default;
    explicit BreatheScript(engine::UIElement& rect) : myRectTransform(rect) {}

    // Scene settings.
    void SetShape(const engine::Vector3& x, const engine::Vector3& y, float duration,
                  engine::Ease xCurve, engine::Ease yCurve);

    void StartTween();
    void StopTween();
    // Follows the stored handles, so it stays false after a start without an element.
    bool IsBreathing() const { return !tweens.empty(); }

protected:
    void OnDestroy() override;

private:
    engine::TweenHandle Breathe(engine::UIElement& rect, const engine::Vector3& change,
                                engine::Ease ease) const;

    engine::Ref<engine::UIElement> myRectTransform;
    std::vector<engine::TweenHandle> tweens;
    // Amounts added to the scale, not targets: x swings from 1 to 1.99.
    engine::Vector3 xScale{0.99f, 0.0f, 0.0f};
    engine::Vector3 yScale{0.0f, 1.005f, 0.0f};
    // Seconds for a whole breath, out and back.
    float breatheDuration = 1.2f;
    // The opposite curves put the axes out of step: halfway through the first leg x has made 0.125
    // of its change and y 0.875.
    engine::Ease xEase = engine::Ease::InCubic;
    engine::Ease yEase = engine::Ease::OutCubic;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIElement.h"

// A spinner: while enabled it turns about its own forward axis at a steady speed. It turns an
// interface rectangle when given one, else its own object.
class RotationScript : public engine::Behaviour {
public:
    RotationScript() = default;
    explicit RotationScript(engine::UIElement& rect) : rotatingRect(rect) {}

    // Degrees per second; positive turns counter-clockwise as seen from the front.
    void SetRotationSpeed(float degreesPerSecond) { rotationSpeed = degreesPerSecond; }
    float GetRotationSpeed() const { return rotationSpeed; }
    bool ShouldRotate() const { return shouldRotate; }

protected:
    void OnEnable() override { shouldRotate = true; }
    void OnDisable() override { shouldRotate = false; }
    void Update() override;

private:
    engine::Ref<engine::UIElement> rotatingRect;
    float rotationSpeed = 180.0f;
    bool shouldRotate = false;
};

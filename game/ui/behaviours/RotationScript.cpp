/*
 * Turns the spinner a little on each update by speed times frame time, so 180 degrees per second
 * over a 0.02 s frame gives 3.6 degrees, whatever the frame rate.
 */
#include "game/ui/behaviours/RotationScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void RotationScript::Update() {
    if (!shouldRotate) {
        return;
    }
    const float degrees = rotationSpeed * engine::Time::deltaTime();
    if (engine::UIElement* rect = rotatingRect.get()) {
        rect->SetLocalRotation(rect->localRotation() *
                               engine::Quaternions::AngleAxis(degrees, engine::Vectors::Forward));
    } else {
        transform().Rotate(engine::Vector3{0.0f, 0.0f, degrees});
    }
}

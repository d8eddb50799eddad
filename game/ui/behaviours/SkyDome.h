#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

// Keeps the sky dome around the camera, moving it on every other frame.
class SkyDome : public engine::Behaviour {
public:
    // Scene settings.
    void SetCamera(engine::Camera* camera) { mainCamera = camera; }
    void SetPositionOffset(const engine::Vector3& offset) { positionOffset = offset; }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 positionOffset{0.0f};
    bool flipFlop = false;
};

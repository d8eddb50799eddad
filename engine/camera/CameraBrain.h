#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

// Drives the camera on its object from the live virtual camera, every LateUpdate. The first
// live camera is taken at once; when another becomes live the camera eases from where it is to
// the new one over the blend time. With no live virtual camera the camera stays where it was.
class CameraBrain : public Behaviour {
public:
    static constexpr float DefaultBlendSeconds = 0.8f;

    // Seconds; 0 or less cuts.
    void SetBlendTime(float seconds) { blendSeconds = seconds; }
    float blendTime() const { return blendSeconds; }

    VirtualCamera* activeVirtualCamera() const;
    bool IsBlending() const { return blending; }

    // Picks the live virtual camera: highest priority, then enabled last.
    static VirtualCamera* ChooseLive();
    // Smooth start and stop: 0 at 0, 1 at 1, flat at both ends.
    static float EaseInOut(float t);

protected:
    void LateUpdate() override;

private:
    void Apply(Camera& camera, const CameraState& state);

    float blendSeconds = DefaultBlendSeconds;
    Ref<VirtualCamera> live;
    bool hasOutput = false;
    CameraState output;
    CameraState blendFrom;
    bool blending = false;
    float blendElapsed = 0.0f;
};

}  // namespace engine

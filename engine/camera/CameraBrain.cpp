/*
 * Each late update chooses a virtual camera, refreshes the placements of all live candidates, and
 * applies either the chosen one or a blend towards it to the Camera on the same object. The last
 * applied state is kept in output, so a switch in the middle of a blend starts from the current
 * view without a jump.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

VirtualCamera* CameraBrain::activeVirtualCamera() const {
    return live.get();
}

VirtualCamera* CameraBrain::ChooseLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : VirtualCamera::All()) {
        if (candidate->IsDestroyed() || !candidate->isActiveAndEnabled()) {
            continue;
        }
        if (best == nullptr || candidate->priority() > best->priority() ||
            (candidate->priority() == best->priority() &&
             candidate->activationStamp() > best->activationStamp())) {
            best = candidate;
        }
    }
    return best;
}

float CameraBrain::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quarter of the way in time is 0.0625 * 2.5 = 0.156 of the way in distance; the half stays
    // at 0.5.
    return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::LateUpdate() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr) {
        return;
    }
    VirtualCamera* chosen = ChooseLive();
    CameraState target;
    // Candidates that were not chosen are updated too, so their transforms keep following their
    // targets while they wait.
    for (VirtualCamera* candidate : VirtualCamera::All()) {
        if (!candidate->IsDestroyed() && candidate->isActiveAndEnabled()) {
            const CameraState state = candidate->UpdateState();
            if (candidate == chosen) {
                target = state;
            }
        }
    }
    if (chosen == nullptr) {
        // hasOutput stays set, so the next camera to go live blends from the last view instead of
        // cutting.
        live = nullptr;
        return;
    }
    if (chosen != live.get()) {
        live = chosen;
        // Without an earlier output there is nothing to blend from, so the first camera cuts. The
        // switching frame itself uses a factor of 0 and repeats the old view; time is added from
        // the next frame on.
        blending = hasOutput && blendSeconds > 0.0f;
        blendFrom = output;
        blendElapsed = 0.0f;
    } else if (blending) {
        blendElapsed += Time::deltaTime();
    }
    // Tested before the division below, so a blend time set to 0 in the middle of a blend ends it
    // rather than dividing by zero.
    if (blending && blendElapsed >= blendSeconds) {
        blending = false;
    }
    const CameraState state =
        blending ? CameraState::Lerp(blendFrom, target, EaseInOut(blendElapsed / blendSeconds))
                 : target;
    Apply(*camera, state);
}

void CameraBrain::Apply(Camera& camera, const CameraState& state) {
    camera.transform().SetPosition(state.position);
    camera.transform().SetRotation(state.rotation);
    camera.SetFieldOfView(state.fieldOfView);
    output = state;
    hasOutput = true;
}

}  // namespace engine

/*
 * Holds two virtual cameras in fixed slots and switches between them by activating one and raising
 * its priority. SetCameras has to fill the slots first, because the other methods find their
 * camera through GetCamera and do nothing when it is absent. The game view takes its offsets from
 * BoardFraming, while the level view is moved along z, either at once or by a short tween. The
 * tween handle and its target are kept between calls so that successive drag moves build on one
 * another.
 */
#include "game/presentation/VirtualCameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTween.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"
#include "game/presentation/BoardFraming.h"

namespace {
// About nine frames at 60 frames a second, so during a drag the next move usually arrives while
// the last is still running.
constexpr float LevelCameraMoveSeconds = 0.15f;
}

void VirtualCameraController::SetCameras(engine::VirtualCamera* gameCamera,
                                         engine::VirtualCamera* levelCamera) {
    vCams[GameCamera] = gameCamera;
    vCams[LevelCamera] = levelCamera;
}

void VirtualCameraController::Start() {
    GameManager::Instance()->SetVirtualCameraControllerUp(this);
    SetLevelCamera();
}

// Gives null both for an index out of range and for an empty slot, so callers need a single test.
engine::VirtualCamera* VirtualCameraController::GetCamera(int index) const {
    if (index < 0 || index >= static_cast<int>(vCams.size())) {
        return nullptr;
    }
    return vCams[static_cast<std::size_t>(index)].get();
}

void VirtualCameraController::Activate(engine::VirtualCamera& camera) {
    camera.gameObject().SetActive(true);
    camera.SetPriority(AppConstants::CameraDefaultPriority);
}

// A row count outside 1 to GridRowCount leaves the current view untouched.
void VirtualCameraController::SetGameCamera(int rowCount) {
    if (rowCount < 1 || rowCount > AppConstants::GridRowCount) {
        return;
    }
    ApplyGameFrame(BoardFraming::ClassicFrame(rowCount));
}

void VirtualCameraController::SetGameCamera(int rowCount, int colCount) {
    // Without a usable column count the board is framed by its rows alone, and that overload
    // checks the rows itself.
    if (colCount < 1 || colCount > AppConstants::GridColumnCount) {
        SetGameCamera(rowCount);
        return;
    }
    if (rowCount < 1 || rowCount > AppConstants::GridRowCount) {
        return;
    }
    engine::VirtualCamera* camera = GetCamera(GameCamera);
    if (!camera) {
        return;
    }
    // Used when there is no main camera to measure. Otherwise a screen of 1080 by 1920 gives
    // 0.5625, and the lower limit of 1 on the height avoids a division by zero.
    float aspect = BoardFraming::PortraitAspect;
    if (const engine::Camera* screen = engine::Camera::main()) {
        aspect = static_cast<float>(screen->pixelWidth()) /
                 static_cast<float>(std::max(screen->pixelHeight(), 1));
    }
    ApplyGameFrame(BoardFraming::Frame(rowCount, colCount, camera->fieldOfView(), aspect));
}

void VirtualCameraController::ApplyGameFrame(const BoardFrame& frame) {
    // Looked up before anything is switched off, so a missing game camera does not leave the scene
    // without a view.
    engine::VirtualCamera* camera = GetCamera(GameCamera);
    if (!camera) {
        return;
    }
    camera->SetFollowOffset(frame.followOffset);
    camera->SetTrackedObjectOffset(frame.trackedOffset);
    DisableAllCameras();
    Activate(*camera);
}

void VirtualCameraController::SetLevelCamera() {
    if (engine::VirtualCamera* camera = GetCamera(LevelCamera)) {
        Activate(*camera);
    }
}

void VirtualCameraController::DisableAllCameras() {
    for (const auto& camera : vCams) {
        if (camera) {
            camera->SetPriority(0);
            camera->gameObject().SetActive(false);
        }
    }
}

void VirtualCameraController::CenterOnNode(const engine::Transform& node) {
    engine::Transform* camera = GetLevelCameraTransform();
    if (!camera) {
        return;
    }
    // The camera is placed by its local position, so the node has to be expressed in the space of
    // the camera's parent. Only z is taken over: a node at z 12 with an offset of -5 puts the
    // camera at local z 7.
    engine::Vector3 inParent = camera->parent()
                                   ? camera->parent()->InverseTransformPoint(node.position())
                                   : node.position();
    // A move still running would carry the camera off the node again.
    levelCamTween.Kill();
    engine::Vector3 local = camera->localPosition();
    local.z = inParent.z + levelCameraOffset.z;
    camera->SetLocalPosition(local);
}

void VirtualCameraController::MoveLevelCameraOnZ(float displacement, float lowerLimit,
                                                 float upperLimit) {
    engine::Transform* camera = GetLevelCameraTransform();
    if (!camera) {
        return;
    }
    // A drag sends a move every frame: each goes on from where the last one was heading, so the
    // whole drag adds up instead of most of every move being dropped by the next.
    const float from = levelCamTween.IsActive() ? levelCamTarget : camera->localPosition().z;
    levelCamTween.Kill();
    // The limits are relative to the offset: with offset z -5, limits 0 and 20 allow -5 to 15.
    // lowerLimit must not exceed upperLimit, as std::clamp requires. The clamped value is what
    // gets remembered, so pushing past an end builds up no surplus that a drag back would first
    // have to undo.
    const float target = std::clamp(from + displacement, levelCameraOffset.z + lowerLimit,
                                    levelCameraOffset.z + upperLimit);
    levelCamTarget = target;
    levelCamTween = engine::TransformTween::LocalMoveZ(*camera, target, LevelCameraMoveSeconds)
                        .SetEase(engine::Ease::Linear);
    levelCamTween.OnComplete([this] { levelCamTween = {}; });
}

void VirtualCameraController::SetLevelCameraPosition(engine::Vector3 position) {
    if (engine::Transform* camera = GetLevelCameraTransform()) {
        camera->SetPosition(position);
    }
}

// Gives the zero vector when there is no level camera, which a caller cannot tell from a camera at
// the origin.
engine::Vector3 VirtualCameraController::GetLevelCameraPosition() const {
    engine::Transform* camera = GetLevelCameraTransform();
    return camera ? camera->position() : engine::Vectors::Zero;
}

engine::Transform* VirtualCameraController::GetLevelCameraTransform() const {
    engine::VirtualCamera* camera = GetCamera(LevelCamera);
    return camera ? &camera->transform() : nullptr;
}

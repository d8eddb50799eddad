#pragma once

#include <array>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/presentation/BoardFrame.h"

// Switches between the level-map camera and the game camera, and frames the board by its
// number of rows.
class VirtualCameraController : public engine::Behaviour {
public:
    static constexpr int GameCamera = 0;
    static constexpr int LevelCamera = 1;

    // Scene set-up: the game camera and the level-map camera.
    void SetCameras(engine::VirtualCamera* gameCamera, engine::VirtualCamera* levelCamera);
    void SetLevelCameraOffset(engine::Vector3 offset) { levelCameraOffset = offset; }

    // Frames the board by its rows alone.
    void SetGameCamera(int rowCount);
    // The same, pulled back as far as a board too large for that frame needs to fit between the
    // interface bars (BoardFraming), on the main camera's screen shape.
    void SetGameCamera(int rowCount, int colCount);
    void SetLevelCamera();
    void DisableAllCameras();
    // The level map centres on one of its nodes.
    void CenterOnNode(const engine::Transform& node);
    void MoveLevelCameraOnZ(float displacement, float lowerLimit, float upperLimit);
    void SetLevelCameraPosition(engine::Vector3 position);
    engine::Vector3 GetLevelCameraPosition() const;
    engine::Transform* GetLevelCameraTransform() const;
    engine::VirtualCamera* GetCamera(int index) const;
    engine::Vector3 GetLevelCameraOffset() const { return levelCameraOffset; }

protected:
    void Start() override;

private:
    void Activate(engine::VirtualCamera& camera);
    void ApplyGameFrame(const BoardFrame& frame);

    std::array<engine::Ref<engine::VirtualCamera>, 2> vCams;
    engine::Vector3 levelCameraOffset{0.0f};
    engine::TweenHandle levelCamTween;
    float levelCamTarget = 0.0f;
};

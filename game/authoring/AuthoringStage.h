#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/board/LevelConfig.h"
#include "game/presentation/LevelRig.h"

class LevelController;
class LevelEditor;
class LightController;
class VirtualCameraController;

// The game's level scene around the board tool: the car queue, waiting line, scenery, cameras
// and lights of the level being edited, set up on the first frame the way a level start sets
// them up. Then it hands over to the editor.
class AuthoringStage : public engine::Behaviour {
public:
    AuthoringStage(LevelEditor& editor, const LevelRig& rig);

    // What a level start does for the record, short of building its figures.
    void PrepareLevel(const LevelConfig& config);
    // The game's camera framing the level as on a phone, or none (the editor places the camera).
    void UseGameCamera(bool use, const LevelConfig& config);
    // Whether a phone shows the whole board between the interface bars through the game camera.
    bool BoardFitsPhone(const LevelConfig& config) const;

protected:
    void Start() override;

private:
    LevelEditor* editor;
    engine::Ref<LevelController> levelController;
    engine::Ref<VirtualCameraController> cameraController;
    engine::Ref<engine::VirtualCamera> gameCamera;
    engine::Ref<LightController> lightController;
};

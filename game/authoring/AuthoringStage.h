#pragma once

#include "engine/core/Behaviour.h"
#include "game/board/LevelConfig.h"
#include "game/presentation/LevelRig.h"

class LevelEditor;

// The game's level scene around the board tool: the car queue, waiting line, scenery, cameras
// and lights of the level being edited, set up on the first frame the way a level start sets
// them up, with the floor that clicks land on. Then it hands over to the editor.
class AuthoringStage : public engine::Behaviour {
public:
    AuthoringStage(LevelEditor& editor, LevelRig rig);

    // A box under the whole board whose top face is the floor.
    static void BuildBoardFloor();
    // What a level start does for the record, short of building its scenery.
    void PrepareLevel(const LevelConfig& config);
    // The game's camera framing the level as on a phone, or none (the editor places the camera).
    void UseGameCamera(bool use, const LevelConfig& config);

    const LevelRig& Rig() const { return rig; }

protected:
    void Start() override;

private:
    LevelEditor* editor;
    LevelRig rig;
};

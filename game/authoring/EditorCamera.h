#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect2D.h"
#include "game/board/LevelConfig.h"

class LevelEditor;

// The editor's view of the level: the camera looks down on the board from the game's side and
// is placed so the whole level and its waiting line fill the free part of the window between
// the panels, whatever the level's size. Off while the designer looks through the game camera.
class EditorCamera : public engine::Behaviour {
public:
    static constexpr float Pitch = 58.0f;
    // Screen pixels kept clear round the level.
    static constexpr float Margin = 16.0f;

    explicit EditorCamera(LevelEditor& editor);

    // Places the camera so that the level fits the area (screen pixels, lower-left origin);
    // an empty area means the whole screen.
    static void Frame(engine::Camera& camera, const LevelConfig& level, engine::Rect2D area);

protected:
    void LateUpdate() override;

private:
    LevelEditor* editor;
};

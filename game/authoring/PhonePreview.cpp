#include "game/authoring/PhonePreview.h"

#include "engine/render/Camera.h"
#include "game/presentation/BoardFrame.h"
#include "game/presentation/VirtualCameraController.h"

void PhonePreview::FrameGameCamera(VirtualCameraController& cameras, const LevelConfig& level) {
    // The game frames the board for the shape of the screen the main camera draws on; the
    // preview's screen is a phone's, not the editor's window.
    engine::Camera* screen = engine::Camera::main();
    if (!screen) {
        cameras.SetGameCamera(level.rowCount, level.colCount);
        return;
    }
    const int width = screen->pixelWidth();
    const int height = screen->pixelHeight();
    screen->SetPixelSize(static_cast<int>(GameplayLayout::ReferenceWidth),
                         static_cast<int>(GameplayLayout::ReferenceHeight));
    cameras.SetGameCamera(level.rowCount, level.colCount);
    screen->SetPixelSize(width, height);
}

bool PhonePreview::BoardFits(const engine::VirtualCamera& gameCamera, const LevelConfig& level) {
    BoardFrame frame;
    frame.followOffset = gameCamera.followOffset();
    frame.trackedOffset = gameCamera.trackedObjectOffset();
    return BoardFraming::Fits(level.rowCount, level.colCount, frame, gameCamera.fieldOfView(),
                              Aspect);
}

engine::Rect2D PhonePreview::ScreenRect(engine::Vector2 screen) {
    const float width = screen.y * Aspect;
    return {0.5f * (screen.x - width), 0.0f, width, screen.y};
}

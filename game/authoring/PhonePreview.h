#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect2D.h"
#include "game/board/LevelConfig.h"
#include "game/presentation/BoardFraming.h"
#include "game/ui/GameplayLayout.h"

class VirtualCameraController;

// What a player sees of the level on a phone: the game camera framing the board for a portrait
// screen as the game does, the part of the editor's window that screen is, and whether the board
// lies between the gameplay interface's top bar and powerup bar.
class PhonePreview {
public:
    static constexpr float Aspect = BoardFraming::PortraitAspect;

    // The game's framing of the level for a phone screen, whatever the window's shape.
    static void FrameGameCamera(VirtualCameraController& cameras, const LevelConfig& level);
    // The board (its floor and the figures on its outer cells) through that camera's frame on a
    // phone: inside the screen and between the bars.
    static bool BoardFits(const engine::VirtualCamera& gameCamera, const LevelConfig& level);
    // The phone screen inside a screen of that size: its full height, centred, so the vertical
    // field of view is the phone's and what lies inside is exactly what the phone shows.
    static engine::Rect2D ScreenRect(engine::Vector2 screen);
    // The bars on that phone screen, as fractions of its height from the bottom.
    static constexpr float BoardBottom = GameplayLayout::BoardBottom;
    static constexpr float BoardTop = GameplayLayout::BoardTop;
};

#pragma once

#include "engine/render/CameraProjection.h"
#include "game/presentation/BoardFrame.h"

// How the game camera frames a board of a number of rows and columns on a portrait screen. The
// classic frame follows the board's rows only; a board it leaves partly off the screen or under
// the interface bars gets the same view pulled back along the line of sight, as little as makes
// the whole board (its figures standing on it) fit between the top bar and the powerup bar.
class BoardFraming {
public:
    // The screen shape the levels are made for.
    static constexpr float PortraitAspect = 9.0f / 16.0f;
    // The furthest the camera is pulled back, as a multiple of the classic distance; further
    // back the figures would be too small to tap.
    static constexpr float MaxPullBack = 4.0f;
    // A standing figure's head top above the floor (hats aside), and how far its arms reach to
    // either side of its cell's centre.
    static constexpr float FigureHeight = 1.0f;
    static constexpr float FigureHalfWidth = 0.3f;

    // The camera of the row count alone, for 1 to 16 rows.
    static BoardFrame ClassicFrame(int rowCount);
    // The frame the game uses: the classic one when the board fits it, else the least pull-back
    // that fits, else the furthest pull-back (which Fits then refuses).
    static BoardFrame Frame(int rowCount, int colCount, float fieldOfView,
                            float aspect = PortraitAspect);
    // Whether the whole board (its floor, and figures standing on its outer cells) lies between
    // the bars and the screen's sides with that frame.
    static bool Fits(int rowCount, int colCount, const BoardFrame& frame, float fieldOfView,
                     float aspect = PortraitAspect);
    // The perspective of the game camera with that frame.
    static engine::CameraProjection Projection(int colCount, const BoardFrame& frame,
                                               float fieldOfView, float aspect);

private:
    static BoardFrame PulledBack(const BoardFrame& frame, float factor);
};

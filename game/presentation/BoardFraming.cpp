/*
 * Chooses the camera offsets that show a whole board between the interface bars. Frame starts from
 * the view given by the row count and, when that does not fit, searches for a larger distance
 * along the same line of sight. Each candidate is judged by Fits, which projects the board's
 * outermost points through the camera that Projection builds. Nothing is kept between calls.
 */
#include "game/presentation/BoardFraming.h"

#include <algorithm>
#include <vector>

#include "engine/math/Quaternion.h"
#include "game/flow/AppConstants.h"
#include "game/ui/GameplayLayout.h"

namespace {
// Bisection steps for the least pull-back; the last step moves the camera by well under 1 %.
constexpr int SearchSteps = 24;
// Inside the free area by this much of the screen, so a figure's outline is not cut.
constexpr float Margin = 0.004f;

// The board's centre line at its exit edge, which the scenery and the camera follow.
engine::Vector3 CentreLine(int colCount) {
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    return {origin.x + AppConstants::CellSize * static_cast<float>(colCount) * 0.5f, origin.y,
            origin.z};
}
}  // namespace

BoardFrame BoardFraming::ClassicFrame(int rowCount) {
    // Six rows give a follow offset of (0, 13.5, -8) and a tracked z of -1. At ten rows the height
    // would be 21.5 and is held at 16.
    const auto rows = static_cast<float>(std::clamp(rowCount, 1, AppConstants::GridRowCount));
    BoardFrame frame;
    frame.followOffset = {0.0f, std::clamp(2.0f * rows + 1.5f, 7.5f, 16.0f),
                          std::clamp(-rows - 2.0f, -18.0f, -7.5f)};
    frame.trackedOffset = {0.0f, 0.0f, std::clamp(-0.5f * rows + 2.0f, -8.0f, 0.0f)};
    return frame;
}

BoardFrame BoardFraming::PulledBack(const BoardFrame& frame, float factor) {
    BoardFrame back = frame;
    // Scales the vector from the aim point to the camera, so the viewing direction stays the same.
    // A factor of 1 returns the given frame.
    back.followOffset = frame.trackedOffset + (frame.followOffset - frame.trackedOffset) * factor;
    return back;
}

engine::CameraProjection BoardFraming::Projection(int colCount, const BoardFrame& frame,
                                                  float fieldOfView, float aspect) {
    const engine::Vector3 centre = CentreLine(colCount);
    engine::CameraProjection projection;
    projection.position = centre + frame.followOffset;
    projection.rotation =
        engine::Quaternions::LookRotation(centre + frame.trackedOffset - projection.position);
    projection.fieldOfView = fieldOfView;
    projection.pixelHeight = 1920.0f;
    // The width follows from the aspect: 9:16 gives 1080 by 1920 pixels.
    projection.pixelWidth = projection.pixelHeight * aspect;
    return projection;
}

bool BoardFraming::Fits(int rowCount, int colCount, const BoardFrame& frame, float fieldOfView,
                        float aspect) {
    const engine::CameraProjection projection = Projection(colCount, frame, fieldOfView, aspect);
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    const float width = AppConstants::CellSize * static_cast<float>(colCount);
    const float depth = AppConstants::CellSize * static_cast<float>(rowCount);
    // The floor's corners, and the head tops of figures on the corner cells.
    const float inset = 0.5f * AppConstants::CellSize - FigureHalfWidth;
    std::vector<engine::Vector3> points;
    // Bit 0 of the corner picks the right side and bit 1 the far side, so corner 3 is right and
    // far. The board runs from the origin towards negative z.
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = (corner & 1) != 0;
        const bool far = (corner & 2) != 0;
        points.push_back(origin + engine::Vector3{right ? width : 0.0f, 0.0f, far ? -depth : 0.0f});
        points.push_back(origin + engine::Vector3{right ? width - inset : inset, FigureHeight,
                                                  far ? inset - depth : -inset});
    }
    for (const engine::Vector3& point : points) {
        const engine::Vector3 viewport = projection.WorldToViewportPoint(point);
        // The depth test comes first because a point behind the camera can still project to
        // coordinates inside the screen.
        if (viewport.z <= projection.nearPlane || viewport.x < Margin ||
            viewport.x > 1.0f - Margin || viewport.y < GameplayLayout::BoardBottom + Margin ||
            viewport.y > GameplayLayout::BoardTop - Margin) {
            return false;
        }
    }
    return true;
}

BoardFrame BoardFraming::Frame(int rowCount, int colCount, float fieldOfView, float aspect) {
    const BoardFrame classic = ClassicFrame(rowCount);
    if (Fits(rowCount, colCount, classic, fieldOfView, aspect)) {
        return classic;
    }
    // The search needs an upper end that fits, so the furthest pull-back is tested before it
    // starts.
    if (!Fits(rowCount, colCount, PulledBack(classic, MaxPullBack), fieldOfView, aspect)) {
        return PulledBack(classic, MaxPullBack);
    }
    float near = 1.0f;
    float far = MaxPullBack;
    // Near is a factor that failed and far one that fitted, and each step keeps it so. The first
    // middle is 2.5: if it fits, the search goes on between 1 and 2.5, otherwise between 2.5 and
    // 4.
    for (int step = 0; step < SearchSteps; ++step) {
        const float middle = 0.5f * (near + far);
        if (Fits(rowCount, colCount, PulledBack(classic, middle), fieldOfView, aspect)) {
            far = middle;
        } else {
            near = middle;
        }
    }
    // Far is returned rather than the middle because it has passed Fits.
    return PulledBack(classic, far);
}

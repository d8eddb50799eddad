/*
 * Places the main camera on each late update so that the level's box fills the free area of the
 * window, unless the game camera is shown. Frame builds the eight corners of that box, searches
 * for the nearest distance at which their projection fits, then slides the camera until the
 * projection is centred. It keeps nothing between calls, so a resized level or window is picked up
 * by the next one.
 */
#include "game/authoring/EditorCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "game/authoring/LevelEditor.h"
#include "game/flow/AppConstants.h"

namespace {

// How far in front of the exit row the view reaches: the waiting slots stand there.
constexpr float WaitingLineReach = 2.4f;
// The height of a standing figure, so heads are not cut off.
constexpr float FigureHeight = 1.0f;
constexpr float NearestDistance = 1.0f;
constexpr float FarthestDistance = 250.0f;
constexpr int DistanceSteps = 28;
constexpr int CentringSteps = 4;

// min starts at the largest float and max at the lowest, so the first projected point replaces
// both.
struct Bounds {
    engine::Vector2 min{std::numeric_limits<float>::max()};
    engine::Vector2 max{std::numeric_limits<float>::lowest()};
    bool behind = false;
};

Bounds Project(const engine::Camera& camera, const std::array<engine::Vector3, 8>& points) {
    Bounds bounds;
    for (const engine::Vector3& point : points) {
        const engine::Vector3 screen = camera.WorldToScreenPoint(point);
        // A point level with or behind the eye has no usable pixel position, so one such point
        // marks the whole set.
        bounds.behind = bounds.behind || screen.z <= 0.0f;
        bounds.min = glm::min(bounds.min, engine::Vector2(screen.x, screen.y));
        bounds.max = glm::max(bounds.max, engine::Vector2(screen.x, screen.y));
    }
    return bounds;
}

}  // namespace

EditorCamera::EditorCamera(LevelEditor& editor) : editor(&editor) {}

void EditorCamera::LateUpdate() {
    if (editor->GameCameraShown()) {
        return;
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        Frame(*camera, editor->Working(), editor->ViewArea());
    }
}

void EditorCamera::Frame(engine::Camera& camera, const LevelConfig& level, engine::Rect2D area) {
    if (area.empty()) {
        area = {0.0f, 0.0f, static_cast<float>(camera.pixelWidth()),
                static_cast<float>(camera.pixelHeight())};
    }
    const float cell = AppConstants::CellSize;
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    const float left = origin.x;
    // A level without columns or rows is framed as if it had one, so the box never has zero size.
    const float right = origin.x + cell * static_cast<float>(std::max(level.colCount, 1));
    const float front = origin.z - cell * static_cast<float>(std::max(level.rowCount, 1));
    const float back = origin.z + WaitingLineReach * cell;
    std::array<engine::Vector3, 8> points;
    // The bits of i pick the corner: i = 5 (binary 101) is right, at floor height, at the back.
    for (int i = 0; i < 8; ++i) {
        points[static_cast<std::size_t>(i)] = {(i & 1) ? right : left,
                                               origin.y + ((i & 2) ? FigureHeight : 0.0f),
                                               (i & 4) ? back : front};
    }
    engine::Transform& eye = camera.transform();
    eye.SetEulerAngles({Pitch, 0.0f, 0.0f});
    const engine::Vector3 forward = eye.forward();
    engine::Vector3 target{(left + right) * 0.5f, origin.y, (front + back) * 0.5f};
    const float width = std::max(area.width - 2.0f * Margin, 1.0f);
    const float height = std::max(area.height - 2.0f * Margin, 1.0f);
    // Moves the camera as a side effect, so the position has to be set again after the search.
    auto fits = [&](float distance) {
        eye.SetPosition(target - forward * distance);
        const Bounds bounds = Project(camera, points);
        return !bounds.behind && bounds.max.x - bounds.min.x <= width &&
               bounds.max.y - bounds.min.y <= height;
    };
    float near = NearestDistance;
    float far = FarthestDistance;
    // Each step halves the interval. far is always the last distance that fitted, or
    // FarthestDistance when none did, which is why it is the one taken afterwards.
    for (int i = 0; i < DistanceSteps; ++i) {
        const float middle = 0.5f * (near + far);
        (fits(middle) ? far : near) = middle;
    }
    const float distance = far;
    // Pixels to world units at the target's depth, to slide the view onto the area's centre.
    const float pixelsHigh = static_cast<float>(std::max(camera.pixelHeight(), 1));
    // The visible height at this distance is 2 * distance * tan(half the field of view); dividing
    // by the screen's height gives the size of one pixel there.
    const float unitsPerPixel =
        2.0f * distance * std::tan(glm::radians(camera.fieldOfView()) * 0.5f) / pixelsHigh;
    // Under perspective one shift does not centre the box exactly, so the error is measured again
    // each time. The target moves against the offset because the picture slides opposite to the
    // camera.
    for (int i = 0; i < CentringSteps; ++i) {
        eye.SetPosition(target - forward * distance);
        const Bounds bounds = Project(camera, points);
        const engine::Vector2 offset = area.center() - 0.5f * (bounds.min + bounds.max);
        target -= eye.right() * (offset.x * unitsPerPixel) + eye.up() * (offset.y * unitsPerPixel);
    }
    eye.SetPosition(target - forward * distance);
}

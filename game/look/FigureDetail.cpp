/*
 * Each LateUpdate estimates the figure's height in pixels with PixelHeight, turns it into a level
 * with LevelFor, and calls Show when that differs from the level in use.
 */
#include "game/look/FigureDetail.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

float FigureDetail::PixelHeight(const engine::Camera& camera, const engine::Vector3& feet) {
    const engine::Vector3 centre = feet + engine::Vector3(0.0f, FigureHeight * 0.5f, 0.0f);
    const engine::Transform& eye = camera.gameObject().transform();
    const float depth = glm::dot(centre - eye.position(), eye.forward());
    if (depth <= camera.nearClipPlane()) {
        return 0.0f;
    }
    const float halfView = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    // At depth d the view is 2 · d · tan(fov / 2) units tall; with 60 degrees, depth 10 and 1080
    // pixels that is about 11.55 units, so the figure gets about 94 pixels.
    return FigureHeight * static_cast<float>(camera.pixelHeight()) / (2.0f * depth * halfView);
}

int FigureDetail::LevelFor(float pixels, int current, Thresholds thresholds) {
    const std::array<float, LevelCount - 1> below{thresholds.low, thresholds.tiny};
    int level = 0;
    // With low 60 and tiny 30, a figure of 65 pixels stays at level 0, but one already at level 1
    // is held there until 69.
    for (int i = 0; i < LevelCount - 1; ++i) {
        // Staying at a coarse level, or dropping to it, takes less height than rising from it.
        const float threshold = current > i ? below[static_cast<std::size_t>(i)] * RaiseFactor
                                            : below[static_cast<std::size_t>(i)];
        if (pixels < threshold) {
            level = i + 1;
        }
    }
    return level;
}

void FigureDetail::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    const int wanted =
        LevelFor(PixelHeight(*camera, gameObject().transform().position()), shown, thresholds);
    if (wanted != shown) {
        Show(wanted);
    }
}

void FigureDetail::Show(int level) {
    // shown starts at 0 without a call here, so the renderers must arrive holding their level 0
    // meshes.
    shown = level;
    for (const Part& part : parts) {
        if (engine::MeshRenderer* renderer = part.renderer.get()) {
            renderer->SetMesh(part.levels[static_cast<std::size_t>(level)]);
        }
    }
}

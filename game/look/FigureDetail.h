#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

// Draws a figure with coarser meshes the smaller it stands on screen, so the few-dozen-pixel
// figures of a big board cost a fraction of the triangles and the close figures of a small
// board keep every curve. Its outline is drawn from the same meshes. Going back to a finer
// level waits for a little more height than going down, so a figure at a threshold does not
// flicker between two.
class FigureDetail : public engine::Behaviour {
public:
    static constexpr int LevelCount = 3;
    using Meshes = std::array<std::shared_ptr<const engine::Mesh>, LevelCount>;
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        Meshes levels;  // finest first
    };
    // Level 1 below `low` pixels of height, level 2 below `tiny`.
    struct Thresholds {
        float low = 0.0f;
        float tiny = 0.0f;
    };

    // About the height of a standing figure, hat aside, measured from the object's origin up.
    static constexpr float FigureHeight = 1.0f;
    static constexpr float RaiseFactor = 1.15f;

    FigureDetail(std::vector<Part> parts, Thresholds thresholds)
        : parts(std::move(parts)), thresholds(thresholds) {}

    // 0 is full detail.
    int level() const { return shown; }
    // How many pixels tall a figure standing at `feet` is drawn by the camera, whichever way it
    // looks at it (the height of a sphere around the figure); 0 behind the camera.
    static float PixelHeight(const engine::Camera& camera, const engine::Vector3& feet);
    // The level for a figure that tall, drawn at `current` until now.
    static int LevelFor(float pixels, int current, Thresholds thresholds);

protected:
    void LateUpdate() override;

private:
    void Show(int level);

    std::vector<Part> parts;
    Thresholds thresholds;
    int shown = 0;
};

#pragma once

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawItem.h"
#include "engine/render/LightData.h"
#include "engine/render/TextItem.h"

namespace engine {

// Everything one frame draws, gathered from the scene before any GL call.
struct RenderList {
    bool hasCamera = false;
    CameraView camera;
    std::vector<LightData> lights;
    std::vector<DrawItem> items;
    std::vector<TextItem> texts;

    void Clear() {
        hasCamera = false;
        lights.clear();
        items.clear();
        texts.clear();
    }
};

}  // namespace engine

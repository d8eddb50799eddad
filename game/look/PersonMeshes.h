#pragma once

#include <memory>

#include "engine/render/Mesh.h"

// The meshes of one figure's painted parts, all in the space of the joint each hangs from. The
// sets of each level of detail share their shapes and places, so swapping one for another only
// changes how round the parts are.
struct PersonMeshes {
    std::shared_ptr<const engine::Mesh> body;
    std::shared_ptr<const engine::Mesh> head;
    std::shared_ptr<const engine::Mesh> face;
    std::shared_ptr<const engine::Mesh> arm;
    std::shared_ptr<const engine::Mesh> leg;
};

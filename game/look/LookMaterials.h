#pragma once

#include <memory>

#include "engine/render/Material.h"

// The few shared material templates of the look. Colours live in the meshes' vertex tints, so
// most pieces draw with plain white; renderers that need their own colour make their own copy.
class LookMaterials {
public:
    // Lit white: the pieces' vertex colours as they are.
    static const std::shared_ptr<engine::Material>& Painted();
    // Lit white, for the parts of a figure its Person paints ("_Color") and outlines.
    static std::shared_ptr<engine::Material> FigureNormal();
    static std::shared_ptr<engine::Material> FigureOutline();
    // Lit white, for the part of a car its Vehicle paints (the second slot of a car renderer).
    static std::shared_ptr<engine::Material> CarPaint();
};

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
    // Lit ink of the colour-blind prints: of dark and light, the one further from the base
    // colour's brightness, so the shape reads in grey.
    static const std::shared_ptr<engine::Material>& MarkerInk(const engine::Color& base);
    // Lit in the given colour, one shared material per colour, for a skin's trim.
    static const std::shared_ptr<engine::Material>& Trim(const engine::Color& color);
    // Lit white, for a car's marker plaque, which its ColorMarker paints in the car's colour.
    static std::shared_ptr<engine::Material> MarkerPlate();
    // Brightness as grey conversion sees it (Rec. 601 luma of the components).
    static float Luma(const engine::Color& color);
};

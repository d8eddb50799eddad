#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/look/PrismPaint.h"

// Straight prisms over convex outlines on the x-z plane (outline points are (x, z)): planters
// with some corners rounded, boat hulls, house gables. Appended to a MeshBuilder like any shape.
class PrismMesh {
public:
    // From y = 0 up to height. Side normals are shared across corners that turn by less than
    // smoothDegrees, so arcs shade round while real corners stay crisp. Fewer than three
    // distinct points, or a height not above 0, give an empty mesh.
    static std::shared_ptr<const engine::Mesh> Make(const std::vector<engine::Vector2>& outline,
                                                    float height, PrismPaint paint = {},
                                                    float smoothDegrees = 40.0f);

    // A width × depth rectangle centred on the origin, each corner rounded by its own radius
    // (0 keeps it square). Corners in order: (+x, +z), (-x, +z), (-x, -z), (+x, -z).
    static std::vector<engine::Vector2> RoundedRect(float width, float depth,
                                                    const std::array<float, 4>& radii,
                                                    int segments = 6);
};
